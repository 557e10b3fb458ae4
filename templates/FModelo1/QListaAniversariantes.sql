SELECT razaosocialnome,
       cnpjcpf,
       telefone,
       celular,
       nascimento
FROM cliente
WHERE EXTRACT(MONTH FROM nascimento) = EXTRACT(MONTH FROM now() + INTERVAL '1 day')
  AND EXTRACT(DAY FROM nascimento) = EXTRACT(DAY FROM now() + INTERVAL '1 day')
ORDER BY razaosocialnome
