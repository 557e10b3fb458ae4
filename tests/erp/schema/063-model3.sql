-- When an order was placed and the order of its items; the settlement of a receivable.
ALTER TABLE pedidovenda ADD COLUMN IF NOT EXISTS datahorapedidovenda timestamp;
ALTER TABLE produtopedidovenda ADD COLUMN IF NOT EXISTS sequencia integer;

-- Receivable: `situacao` "1" settled; interest and discount of the settlement, the total due
-- and what is still open.
ALTER TABLE contasareceber
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS valorjuros numeric(15,2),
    ADD COLUMN IF NOT EXISTS valordesconto numeric(15,2),
    ADD COLUMN IF NOT EXISTS valortotal numeric(15,2),
    ADD COLUMN IF NOT EXISTS valorresto numeric(15,2),
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS observacao varchar(255);
