-- Orders, fiscal sales, receivables and payables, cash: what the closing reports read.
-- No foreign keys: the ERP keeps rows whose partner is missing, and the reports must cope.

CREATE TABLE formapagamento (
    codformapagamento serial PRIMARY KEY,
    descricao varchar(40)
);

CREATE TABLE cfop (
    codcfop serial PRIMARY KEY,
    codigo varchar(5),
    descricao varchar(100)
);

-- Document model of a sale: "55" NF-e, "65" NFC-e, "2D" fiscal-printer coupon.
CREATE TABLE modeloserie (
    codmodeloserie serial PRIMARY KEY,
    modelo varchar(2),
    serie varchar(3)
);

-- Orders and quotes: status "A" open, "F" closed, "C" cancelled; tipo "O" quote, "P" order.
CREATE TABLE pedidovenda (
    codpedidovenda serial PRIMARY KEY,
    datapedido date,
    status varchar(1),
    tipo varchar(1),
    codcliente integer,
    codvendedor integer,
    codformapagamento integer,
    valortotalprodutos numeric(15,2),
    desconto numeric(15,2),
    acrescimo numeric(15,2),
    valortotalpedido numeric(15,2),
    observacao varchar(255)
);

CREATE TABLE produtopedidovenda (
    codprodutopedidovenda serial PRIMARY KEY,
    codpedidovenda integer,
    codproduto integer,
    quantidade numeric(15,3),
    valorunitario numeric(15,2),
    valortotal numeric(15,2)
);

CREATE TABLE pgtopedidovenda (
    codpgtopedidovenda serial PRIMARY KEY,
    codpedidovenda integer,
    codformapagamento integer,
    valor numeric(15,2)
);

-- Fiscal sales. `ecf` names the fiscal printer of a coupon (null for an invoice);
-- `situacao` is null for a valid sale; `devcodcompra` marks a return to a supplier.
CREATE TABLE venda (
    codvenda serial PRIMARY KEY,
    dataemisao date,
    ecf varchar(20),
    situacao varchar(1),
    codcfop integer,
    codmodeloserie integer,
    codformapagamento integer,
    codcliente integer,
    devcodcompra integer,
    valortotalproduto numeric(15,2),
    descontoacrescimoproduto numeric(15,2),
    valortotalnf numeric(15,2)
);

-- Sale items. `descontosped` and `acrescimosped` are the item's shares of the sale's discount
-- or surcharge, written by the apportioning.
CREATE TABLE produtovenda (
    codprodutovenda serial PRIMARY KEY,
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

-- Payment rows of a coupon: `estorno` "S"/"N".
CREATE TABLE pgtomovimentoecf (
    codpgtomovimentoecf serial PRIMARY KEY,
    codvenda integer,
    codformapagamento integer,
    valorpago numeric(15,2),
    troco numeric(15,2),
    estorno varchar(1),
    cancelado boolean
);

CREATE TABLE nfe (
    codnfe serial PRIMARY KEY,
    codvenda integer,
    numero integer,
    status varchar(30)
);

CREATE TABLE contasareceber (
    codcontasareceber serial PRIMARY KEY,
    codcliente integer,
    documento varchar(30),
    parcela integer,
    dataemissao date,
    datavencimento date,
    valor numeric(15,2),
    codformapagamento integer,
    codformapagamentonorecebimento integer,
    datarecebido date,
    valorrecebido numeric(15,2)
);

CREATE TABLE contasapagar (
    codcontasapagar serial PRIMARY KEY,
    codfornecedor integer,
    documento varchar(30),
    dataemissao date,
    datavencimento date,
    valor numeric(15,2),
    datapagamento date,
    valorpago numeric(15,2)
);

CREATE TABLE aberturacaixa (
    codaberturacaixa serial PRIMARY KEY,
    dataabertura date,
    valorinicial numeric(15,2)
);

CREATE TABLE retiradacaixa (
    codretiradacaixa serial PRIMARY KEY,
    data date,
    descricao varchar(100),
    valor numeric(15,2)
);

-- Cash book: tipo "E" entry, "S" exit.
CREATE TABLE livrocaixa (
    codlivrocaixa serial PRIMARY KEY,
    datalancamento date,
    descricao varchar(100),
    tipo varchar(1),
    valor numeric(15,2),
    lancadomanual boolean
);

CREATE TABLE cheque (
    codcheque serial PRIMARY KEY,
    numero varchar(20),
    tipocheque varchar(20),
    status varchar(20),
    datacompensado date,
    valor numeric(15,2)
);

-- Product sectors and costs, for the sales per sector.
CREATE TABLE IF NOT EXISTS setor (
    codsetor serial PRIMARY KEY,
    setor varchar(41)
);
ALTER TABLE grupo ADD COLUMN IF NOT EXISTS codsetor integer;
ALTER TABLE produto ADD COLUMN IF NOT EXISTS custoreal numeric(15,2);
