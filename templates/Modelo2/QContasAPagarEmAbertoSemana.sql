-- Bills falling due from d1 to d2, whether paid or not, with their suppliers.
SELECT cp.codfornecedor, f.razaossocialnome, f.cnpjcpf,
       ROUND(CAST(cp.valor AS numeric), 2) AS valor,
       cp.dataemissao, cp.datavencimento, cp.documento
FROM contasapagar cp
JOIN fornecedor f ON f.codfornecedor = cp.codfornecedor
WHERE cp.datavencimento BETWEEN :d1 AND :d2
ORDER BY cp.datavencimento, f.razaossocialnome
