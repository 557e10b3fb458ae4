DELETE FROM produto WHERE cnpj = :cnpj
