-- Cities of the demo clients and their open instalments, some already due, dated from today.
INSERT INTO cidade (codcidade, nomecidade) VALUES (901, 'CAMPINAS'), (902, 'AMERICANA'), (903, 'LIMEIRA')
ON CONFLICT (codcidade) DO NOTHING;
UPDATE cliente SET codcidade = CASE codcliente WHEN 902 THEN 902 ELSE 901 END
WHERE codcliente IN (901, 902, 903) AND codcidade IS NULL;

-- 911 last ordered 40 days ago and owes two instalments; 912 never ordered; 913 is inactive.
INSERT INTO cliente (codcliente, razaosocialnome, cnpjcpf, codcidade, inativo) VALUES
 (911, 'ANTÔNIO FERREIRA DE SOUZA', '321.654.987-00', 903, false),
 (912, 'BEATRIZ ALMEIDA ROCHA', '456.789.123-11', 902, false),
 (913, 'COMERCIAL VELHA GUARDA LTDA', '22.333.444/0001-55', 901, true);

INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, codcliente, codvendedor, valortotalpedido) VALUES
 (911, CURRENT_DATE - 40, 'F', 'P', 911, 902, 360.00),
 (913, CURRENT_DATE - 200, 'F', 'P', 913, 901, 90.00);

INSERT INTO contasareceber (codcliente, documento, parcela, dataemissao, datavencimento, valor, codformapagamento, situacao) VALUES
 (911, 'PED-0911', 1, CURRENT_DATE - 40, CURRENT_DATE - 10, 120.00, 7, '0'),
 (911, 'PED-0911', 2, CURRENT_DATE - 40, CURRENT_DATE, 120.00, 7, '0'),
 (911, 'PED-0911', 3, CURRENT_DATE - 40, CURRENT_DATE + 20, 120.00, 7, '0'),
 (902, 'PED-0902', 1, CURRENT_DATE - 35, CURRENT_DATE - 5, 84.40, 7, '0'),
 (912, 'AVULSO-01', 1, CURRENT_DATE - 60, CURRENT_DATE - 30, 50.00, 7, '0'),
 (913, 'PED-0913', 1, CURRENT_DATE - 200, CURRENT_DATE - 170, 90.00, 7, '0');
