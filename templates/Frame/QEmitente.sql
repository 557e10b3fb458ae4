SELECT razaosocial, nomefantasia, cnpjcpf, inscricaoestadualrg
FROM emitente
