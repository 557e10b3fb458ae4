-- The cash book's clients, the change of an order's payment rows and the treatment of a
-- payment form, as the closing of the cash book and the orders reads them.
ALTER TABLE livrocaixa ADD COLUMN IF NOT EXISTS codcliente integer;
ALTER TABLE pgtopedidovenda ADD COLUMN IF NOT EXISTS troco numeric(15,2);
ALTER TABLE formapagamento ADD COLUMN IF NOT EXISTS tipotratamento varchar(20);
