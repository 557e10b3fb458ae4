-- The shop that issues the documents.
CREATE TABLE emitente (
    codemitente serial PRIMARY KEY,
    razaosocial varchar(41),
    nomefantasia varchar(41),
    cnpjcpf varchar(18),
    inscricaoestadualrg varchar(20)
);
