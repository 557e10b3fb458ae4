SELECT produto.descricao,
       produto.preco,
       CASE WHEN informacoescelular.status = 'Disponível' THEN 1 ELSE 0 END AS quantidade,
       informacoescelular.corcelular,
       informacoescelular.capacidade,
       informacoescelular.imeicelular,
       grupo.nomegrupo,
       informacoescelular.bateriacelular,
       marca.marcadescricao,
       informacoescelular.locacao01,
       informacoescelular.caixacelular,
       informacoescelular.garantiafabrica,
       emitente.nomefantasia,
       emitente.cnpjcpf
FROM informacoescelular
JOIN produto ON produto.codproduto = informacoescelular.codproduto
JOIN grupo ON grupo.codgrupo = produto.codgrupo
JOIN marca ON marca.codmarca = informacoescelular.codmarca
JOIN emitente ON emitente.codemitente > 0
WHERE informacoescelular.status = 'Disponível'
  AND grupo.exportarprodutogruponuvem = true
ORDER BY descricao
