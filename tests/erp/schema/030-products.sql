-- The issuer and the handset stock, as the product upload and the report headers read them.
CREATE TABLE emitente (
    codemitente serial PRIMARY KEY,
    razaosocial varchar(41),
    nomefantasia varchar(41),
    cnpjcpf varchar(18),
    inscricaoestadualrg varchar(20)
);

CREATE TABLE grupo (
    codgrupo serial PRIMARY KEY,
    nomegrupo varchar(40),
    exportarprodutogruponuvem boolean
);

CREATE TABLE marca (
    codmarca serial PRIMARY KEY,
    marcadescricao varchar(40)
);

CREATE TABLE produto (
    codproduto serial PRIMARY KEY,
    codgrupo integer,
    descricao varchar(50),
    preco numeric(15,2) DEFAULT 0
);

CREATE TABLE informacoescelular (
    codinformacoescelular serial PRIMARY KEY,
    codproduto integer,
    codmarca integer,
    status varchar(20),
    corcelular varchar(40),
    capacidade varchar(20),
    imeicelular varchar(200),
    bateriacelular varchar(40),
    locacao01 varchar(30),
    caixacelular varchar(40),
    garantiafabrica varchar(20)
);
