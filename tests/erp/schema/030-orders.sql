-- Sales orders with their items, payment rows and other charges.
-- No foreign keys here or elsewhere: the ERP keeps rows whose partner is missing, and the
-- reports must cope.

-- Order: `status` "A" open, "F" closed, "C" cancelled; `tipo` "O" quote, "P" order, "S"
-- service order; `entrada` marks a down payment.
CREATE TABLE pedidovenda (
    codpedidovenda serial PRIMARY KEY,
    datapedido date,
    horapedido time,
    datahorapedidovenda timestamp,
    status varchar(1),
    tipo varchar(1),
    codcliente integer,
    codvendedor integer,
    codformapagamento integer,
    valortotalprodutos numeric(15,2),
    desconto numeric(15,2),
    acrescimo numeric(15,2),
    valortotalpedido numeric(15,2),
    observacao varchar(255),
    entrada boolean DEFAULT false
);

-- Order item; `sequencia` is its position within the order.
CREATE TABLE produtopedidovenda (
    codpedidovenda integer,
    codproduto integer,
    sequencia integer,
    quantidade numeric(15,3),
    valorunitario numeric(15,2),
    valortotal numeric(15,2)
);

CREATE TABLE pgtopedidovenda (
    codpedidovenda integer,
    codformapagamento integer,
    valorpagamento numeric(15,2),
    troco numeric(15,2)
);

-- Other charges of an order (freight, labour): no product, a description of their own.
CREATE TABLE outroslancamentos (
    codpedido integer,
    descricao varchar(60),
    quantidade numeric(15,3),
    valorunitairo numeric(15,2),
    valortotal numeric(15,2)
);
