-- The suppliers of the bills, and bills falling due in the coming days, as the bills of the
-- week read them.
INSERT INTO fornecedor (codfornecedor, razaossocialnome, cnpjcpf) VALUES
 (921, 'DISTRIBUIDORA CENTRAL LTDA', '11.222.333/0001-44'),
 (922, 'ATACADO DO CELULAR LTDA', '55.666.777/0001-88'),
 (923, 'COMPANHIA DE ENERGIA', '33.000.111/0001-22');
UPDATE contasapagar SET codfornecedor = 921 WHERE documento = 'NF 55871';
UPDATE contasapagar SET codfornecedor = 923 WHERE documento = 'ENERGIA 12';
INSERT INTO contasapagar (codfornecedor, documento, dataemissao, datavencimento, valor) VALUES
 (922, 'NF 56012', CURRENT_DATE - 27, CURRENT_DATE + 3, 890.00),
 (921, 'NF 56100', CURRENT_DATE - 2, CURRENT_DATE + 7, 415.60),
 (922, 'NF 56150', CURRENT_DATE - 1, CURRENT_DATE + 12, 1200.00);
