-- Products with their groups, sectors and brands, and the handset units in stock.

-- `quantidade` is the product's stock; `custoreal` its cost.
CREATE TABLE produto (
    codproduto serial PRIMARY KEY,
    codgrupo integer,
    descricao varchar(50),
    preco numeric(15,2) DEFAULT 0,
    custoreal numeric(15,2),
    quantidade numeric(15,3)
);

CREATE TABLE grupo (
    codgrupo serial PRIMARY KEY,
    nomegrupo varchar(40),
    codsetor integer,
    exportarprodutogruponuvem boolean
);

CREATE TABLE setor (
    codsetor serial PRIMARY KEY,
    setor varchar(41)
);

CREATE TABLE marca (
    codmarca serial PRIMARY KEY,
    marcadescricao varchar(40)
);

-- One row per handset unit, with its own brand; `status` "Disponível" when for sale.
CREATE TABLE informacoescelular (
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
