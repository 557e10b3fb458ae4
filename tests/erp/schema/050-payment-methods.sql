-- Payment methods. `tipotratamento` says how one settles ("À Vista" at once, "À Prazo" in
-- instalments); `credito` marks a credit form; `exibirpagamentofechamentopedido` shows the
-- form on the order closing.
CREATE TABLE formapagamento (
    codformapagamento serial PRIMARY KEY,
    descricao varchar(40),
    tipotratamento varchar(20),
    credito boolean DEFAULT false,
    exibirpagamentofechamentopedido boolean DEFAULT false
);
