-- How the payment forms are treated and the type of the cash book's entries, as the closing by
-- payment form and cash book reads them.
UPDATE formapagamento SET tipotratamento = CASE WHEN descricao = 'CREDIÁRIO' THEN 'À Prazo' ELSE 'À Vista' END
WHERE tipotratamento IS NULL;

-- An entry booked under a plan account takes its type from the plan, or its own when the plan
-- takes either.
UPDATE livrocaixa l SET tipo = COALESCE(NULLIF(p.tipo, 'A'), l.tipoambos)
FROM planoconta p
WHERE p.codplanoconta = l.codplanoconta AND l.tipo IS NULL;
