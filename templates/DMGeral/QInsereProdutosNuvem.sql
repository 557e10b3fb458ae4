INSERT INTO produto (descricao, preco, quantidade, corcelular, capacidade, imeicelular, grupo,
                     bateriacelular, marca, locacao, caixacelular, garantiafabrica, loja, cnpj)
VALUES (:descricao, :preco, :quantidade, :corcelular, :capacidade, :imeicelular, :grupo,
        :bateriacelular, :marca, :locacao, :caixacelular, :garantiafabrica, :loja, :cnpj)
