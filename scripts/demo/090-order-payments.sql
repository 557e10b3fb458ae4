-- How the payment forms are treated, the orders' payments with their change and the type of
-- the cash book's entries, as the closing by payment form and cash book reads them.
UPDATE formapagamento SET tipotratamento = CASE WHEN descricao = 'CREDIÁRIO' THEN 'À Prazo' ELSE 'À Vista' END
WHERE tipotratamento IS NULL;

-- The sales orders' payments carry their amount paid; order 4 was paid in cash with 30,00 change.
UPDATE pgtopedidovenda SET valorpagamento = valor + CASE WHEN codpedidovenda = 4 THEN 30 ELSE 0 END,
                           troco = CASE WHEN codpedidovenda = 4 THEN 30 ELSE 0 END
WHERE valorpagamento IS NULL AND valor IS NOT NULL;

-- An entry booked under a plan account takes its type from the plan, or its own when the plan
-- takes either.
UPDATE livrocaixa l SET tipo = COALESCE(NULLIF(p.tipo, 'A'), l.tipoambos)
FROM planoconta p
WHERE p.codplanoconta = l.codplanoconta AND l.tipo IS NULL;
