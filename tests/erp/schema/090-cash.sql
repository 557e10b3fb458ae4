-- The cash book with its plan accounts, the till's openings and withdrawals, and cheques.

-- Cash-book entry: `tipo` "E" entry, "S" exit; `tipoambos` is its own type, used when the
-- plan's type is "A" or missing; `saldoacumulado` the balance stored with it. It belongs to a
-- plan account and may come from an order, a receivable, a payable or a coupon payment row,
-- or name a client or supplier of its own.
CREATE TABLE livrocaixa (
    codlivrocaixa serial PRIMARY KEY,
    datalancamento date,
    descricao varchar(100),
    tipo varchar(1),
    tipoambos varchar(1),
    valor numeric(15,2),
    saldoacumulado numeric(15,2),
    lancadomanual boolean,
    codplanoconta integer,
    codformapagamento integer,
    codpedidovenda integer,
    codcontasareceber integer,
    codcontasapagar integer,
    codpgtomovimentoecf integer,
    codcliente integer,
    codfornecedor integer
);

-- Plan account: `tipo` "E" entry, "S" exit, "A" either; `tipodinheiro` marks the accounts
-- that move cash.
CREATE TABLE planoconta (
    codplanoconta serial PRIMARY KEY,
    descicao varchar(41),
    tipo varchar(1),
    codcentrocusto integer,
    tipodinheiro boolean,
    influenciarelatoriocaixa boolean,
    influenciarelatoriogerencial boolean
);

CREATE TABLE aberturacaixa (
    dataabertura date,
    valorinicial numeric(15,2)
);

CREATE TABLE retiradacaixa (
    data date,
    valor numeric(15,2)
);

-- Cheque: `tipocheque` "Recebido" for one received, `status` "Compensado" once cleared.
CREATE TABLE cheque (
    tipocheque varchar(20),
    status varchar(20),
    datacompensado date,
    valor numeric(15,2)
);
