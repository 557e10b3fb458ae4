-- Cities of the clients, inactive clients and the situation of a receivable ("0" open), as
-- the list of open instalments reads them.
CREATE TABLE IF NOT EXISTS cidade (
    codcidade serial PRIMARY KEY
);
ALTER TABLE cidade ADD COLUMN IF NOT EXISTS nomecidade varchar(41);

ALTER TABLE cliente
    ADD COLUMN IF NOT EXISTS codcidade integer,
    ADD COLUMN IF NOT EXISTS inativo boolean DEFAULT false;

ALTER TABLE contasareceber ADD COLUMN IF NOT EXISTS situacao varchar(1);
