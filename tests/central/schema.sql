-- The central product table that gathers the shops' handset lists, each row with its
-- shop's tax number. Transactional, so that one upload replaces a shop's rows at once.
CREATE TABLE produto (
    id_produto bigint NOT NULL AUTO_INCREMENT PRIMARY KEY,
    descricao varchar(50),
    preco double,
    quantidade int,
    corcelular varchar(40),
    capacidade varchar(20),
    imeicelular varchar(200),
    grupo varchar(40),
    bateriacelular varchar(40),
    marca varchar(40),
    locacao varchar(30),
    caixacelular varchar(40),
    garantiafabrica varchar(20),
    loja varchar(41),
    cnpj varchar(18),
    KEY produto_cnpj (cnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
