-- The cash book's links to receivables, payables, clients and suppliers, and the plan
-- accounts that move cash, as the cash book with its running balance reads them.
ALTER TABLE livrocaixa
    ADD COLUMN IF NOT EXISTS codcontasareceber integer,
    ADD COLUMN IF NOT EXISTS codcontasapagar integer,
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codfornecedor integer;

ALTER TABLE planoconta
    ADD COLUMN IF NOT EXISTS codcentrocusto integer,
    ADD COLUMN IF NOT EXISTS tipodinheiro boolean;

-- The receivable's code as the cash book refers to it (the ERP spells it so).
ALTER TABLE contasareceber ADD COLUMN IF NOT EXISTS codcontasarecebeer integer;

CREATE TABLE IF NOT EXISTS fornecedor (
    codfornecedor serial PRIMARY KEY
);
ALTER TABLE fornecedor ADD COLUMN IF NOT EXISTS razaossocialnome varchar(41);
