-- Whether sale `v` of model series `ms` is a valid document: an NFC-e (65) transmitted or
-- issued in contingency and not re-issued, an NF-e (55) transmitted, any other model as it is.
((ms.modelo = '65'
  AND EXISTS (SELECT 1 FROM nfce n WHERE n.codvenda = v.codvenda AND n.status IN ('Contingência', 'Transmitida'))
  AND NOT EXISTS (SELECT 1 FROM venda r WHERE r.codvendaorigemcontigencia = v.codvenda))
 OR (ms.modelo = '55'
  AND {NFE_TRANSMITIDA})
 OR COALESCE(ms.modelo, '') NOT IN ('55', '65'))
