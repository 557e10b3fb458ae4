-- Clients with their cities, sellers and suppliers.
CREATE TABLE cliente (
    codcliente serial PRIMARY KEY,
    razaosocialnome varchar(65),
    cnpjcpf varchar(18),
    telefone varchar(14),
    celular varchar(14),
    nascimento date,
    codcidade integer,
    naoinfluencia boolean DEFAULT false,
    inativo boolean DEFAULT false
);

CREATE TABLE cidade (
    codcidade serial PRIMARY KEY,
    nomecidade varchar(41)
);

CREATE TABLE vendedor (
    codvendedor serial PRIMARY KEY,
    nome varchar(41)
);

CREATE TABLE fornecedor (
    codfornecedor serial PRIMARY KEY,
    razaossocialnome varchar(41),
    cnpjcpf varchar(18)
);
