-- The restaurant's till periods and its orders with their items.

-- A till period, closed once both its opening and its closing moment are set.
CREATE TABLE movimentoacumulado (
    codmovimentoacumulado serial PRIMARY KEY,
    datainicial timestamp,
    datafinal timestamp
);

-- Order: `codvenda` set once billed on a sales document.
CREATE TABLE pedido (
    codpedido serial PRIMARY KEY,
    datahorafechamento timestamp,
    cancelado boolean DEFAULT false,
    codformapagamento integer,
    codvenda integer,
    valortotalproduto numeric(15,2),
    descontopedido numeric(15,2),
    valortotalgeral numeric(15,2)
);

-- Order item: `situacao` "Válido" for a valid item; `sequenciaacrescimo` > 0 marks an add-on
-- of an item.
CREATE TABLE produtopedido (
    codpedido integer,
    codproduto integer,
    quantidade numeric(15,3),
    valortotal numeric(15,2),
    desconto numeric(15,2),
    situacao varchar(20),
    sequenciaacrescimo integer DEFAULT 0
);
