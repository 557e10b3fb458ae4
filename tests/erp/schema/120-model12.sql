-- The restaurant's till periods, its orders with their items, the consumer invoices (NFC-e)
-- and the sale's time of issue with its contingency re-issue.
CREATE TABLE IF NOT EXISTS movimentoacumulado (
    codmovimentoacumulado serial PRIMARY KEY,
    datainicial timestamp,
    datafinal timestamp
);

CREATE TABLE IF NOT EXISTS pedido (
    codpedido serial PRIMARY KEY,
    datahorafechamento timestamp,
    cancelado boolean DEFAULT false,
    codformapagamento integer,
    codvenda integer,
    valortotalproduto numeric(15,2),
    descontopedido numeric(15,2),
    valortotalgeral numeric(15,2)
);

-- `situacao` "Válido" for a valid item; `sequenciaacrescimo` > 0 marks an add-on of an item.
CREATE TABLE IF NOT EXISTS produtopedido (
    codprodutopedido serial PRIMARY KEY,
    codpedido integer,
    codproduto integer,
    quantidade numeric(15,3),
    valortotal numeric(15,2),
    desconto numeric(15,2),
    situacao varchar(20),
    sequenciaacrescimo integer DEFAULT 0
);

CREATE TABLE IF NOT EXISTS nfce (
    codnfce serial PRIMARY KEY,
    codvenda integer,
    status varchar(30)
);

ALTER TABLE venda
    ADD COLUMN IF NOT EXISTS horasaida time,
    ADD COLUMN IF NOT EXISTS codvendaorigemcontigencia integer;
