-- Suppliers of the bills, as the bills falling due in the coming week read them.
CREATE TABLE IF NOT EXISTS fornecedor (
    codfornecedor serial PRIMARY KEY
);
ALTER TABLE fornecedor
    ADD COLUMN IF NOT EXISTS razaossocialnome varchar(41),
    ADD COLUMN IF NOT EXISTS cnpjcpf varchar(18);
