-- Receivables with their payment rows, and payables.

-- Receivable: `situacao` "0" open, "1" settled. Its key is `codcontasarecebeer` (the ERP
-- spells it so); its payment rows and the cash book point at it through `codcontasareceber`.
CREATE TABLE contasareceber (
    codcontasarecebeer serial PRIMARY KEY,
    codcliente integer,
    codplanoconta integer,
    codformapagamento integer,
    codformapagamentonorecebimento integer,
    documento varchar(255),
    parcela varchar(10),
    dataemissao date,
    datavencimento date,
    valor numeric(15,2),
    valorjuros numeric(15,2),
    valordesconto numeric(15,2),
    valortotal numeric(15,2),
    datarecebido date,
    valorrecebido numeric(15,2),
    valorresto numeric(15,2),
    situacao varchar(1),
    observacao varchar(255)
);

CREATE TABLE pgtocontasareceber (
    codcontasareceber integer,
    codformapagamento integer,
    valorpagamento numeric(15,2),
    troco numeric(15,2)
);

-- Payable: `situacao` "1" paid.
CREATE TABLE contasapagar (
    codcontasapagar serial PRIMARY KEY,
    codfornecedor integer,
    codplanoconta integer,
    codformapagamentonopagamento integer,
    documento varchar(255),
    parcela varchar(10),
    dataemissao date,
    datavencimento date,
    valor numeric(15,2),
    datapagamento date,
    valorpago numeric(15,2),
    situacao varchar(1)
);
