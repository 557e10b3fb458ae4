UPDATE relatoriofechamento SET dataultimorelatorio = :dataultimorelatorio
