SELECT usuario, senha, administrador
FROM funcionario
