-- Plan accounts of the cash book, sellers, clients and the orders' other charges, as the
-- cash closing reads them.

-- Plan account: tipo "E" entry, "S" exit, "A" either (the entry's own `tipoambos` decides).
CREATE TABLE IF NOT EXISTS planoconta (
    codplanoconta serial PRIMARY KEY,
    descicao varchar(41),
    tipo varchar(1),
    influenciarelatoriocaixa boolean,
    influenciarelatoriogerencial boolean
);

CREATE TABLE IF NOT EXISTS vendedor (
    codvendedor serial PRIMARY KEY,
    nome varchar(41)
);

CREATE TABLE IF NOT EXISTS cliente (
    codcliente serial PRIMARY KEY
);
ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS razaosocialnome varchar(65),
    ADD COLUMN IF NOT EXISTS cnpjcpf varchar(18),
    ADD COLUMN IF NOT EXISTS telefone varchar(14),
    ADD COLUMN IF NOT EXISTS celular varchar(14),
    ADD COLUMN IF NOT EXISTS nascimento date,
    ADD COLUMN IF NOT EXISTS naoinfluencia boolean DEFAULT false;

-- Other charges of an order (freight, labour): no product, a description of their own.
CREATE TABLE IF NOT EXISTS outroslancamentos (
    codoutroslancamentos serial PRIMARY KEY,
    codpedido integer,
    descricao varchar(60),
    quantidade numeric(15,3),
    valorunitairo numeric(15,2),
    valortotal numeric(15,2)
);

-- A cash-book entry belongs to a plan account and, when it came from an order, to the order;
-- `tipoambos` is its own type, used when the plan's type is "A" or missing.
ALTER TABLE livrocaixa
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS codpedidovenda integer,
    ADD COLUMN IF NOT EXISTS tipoambos varchar(1);

ALTER TABLE pedidovenda ADD COLUMN IF NOT EXISTS horapedido time;
ALTER TABLE pgtopedidovenda ADD COLUMN IF NOT EXISTS valorpagamento numeric(15,2);
-- The product's stock.
ALTER TABLE produto ADD COLUMN IF NOT EXISTS quantidade numeric(15,3);
