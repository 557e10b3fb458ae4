-- Fiscal sales: the sales documents with their items and coupon payment rows, their
-- document models, invoices and CFOP codes.

-- Sale. `ecf` names the fiscal printer of a coupon (null for an invoice); `situacao` is null
-- for a valid sale; `devcodcompra` marks a return to a supplier; `descontoacrescimoproduto`
-- is the discount (negative) or surcharge (positive) on the products;
-- `codvendaorigemcontigencia` points a contingency re-issue at the sale it re-issues.
CREATE TABLE venda (
    codvenda serial PRIMARY KEY,
    dataemisao date,
    horasaida time,
    ecf varchar(20),
    situacao varchar(1),
    codcfop integer,
    codmodeloserie integer,
    codformapagamento integer,
    devcodcompra integer,
    codvendaorigemcontigencia integer,
    valortotalproduto numeric(15,2),
    descontoacrescimoproduto numeric(15,2),
    valortotalnf numeric(15,2)
);

-- Sale item. `descontosped` and `acrescimosped` are the item's shares of the sale's discount
-- or surcharge, written by the apportioning.
CREATE TABLE produtovenda (
    codvenda integer,
    codproduto integer,
    quantidade numeric(15,3),
    valorunitario numeric(15,4),
    valortotal numeric(15,2),
    desconto numeric(15,2),
    acrescimo numeric(15,2),
    descontosped double precision,
    acrescimosped double precision,
    statusatualizado varchar(1),
    statusatualizacao varchar(1)
);

-- Payment row of a coupon: `estorno` "S" reversed, "N" not.
CREATE TABLE pgtomovimentoecf (
    codpgtomovimentoecf serial PRIMARY KEY,
    codvenda integer,
    codformapagamento integer,
    valorpago numeric(15,2),
    troco numeric(15,2),
    estorno varchar(1),
    cancelado boolean
);

-- Document model: "55" NF-e, "65" NFC-e, "2D" fiscal-printer coupon.
CREATE TABLE modeloserie (
    codmodeloserie serial PRIMARY KEY,
    modelo varchar(2)
);

-- Invoices of a sale; "Transmitida" when transmitted.
CREATE TABLE nfe (
    codvenda integer,
    status varchar(30)
);

-- Consumer invoices of a sale; "Transmitida", or "Contingência" when issued in contingency.
CREATE TABLE nfce (
    codvenda integer,
    status varchar(30)
);

CREATE TABLE cfop (
    codcfop serial PRIMARY KEY,
    codigo varchar(5)
);
