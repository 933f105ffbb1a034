/*
 * Makes the startup decisions taken before the main window. It ensures the ini file exists, loads
 * it into the shared state and tells the caller whether to ask for a directory or an operator.
 */
#include "Inicializacao.h"

#include "plataforma/CaminhosPrograma.h"

namespace kelpa {

Inicializacao::Configuracao Inicializacao::prepararConfiguracao(EstadoTrabalho &estado, const QString &caminhoIni,
                                                                const QString &homePrograma)
{
    Configuracao resultado;
    resultado.iniCriado = kelpa::Configuracao::garantirArquivo(caminhoIni, homePrograma);
    estado.configuracao().LeConfiguracao(caminhoIni);
    // A server named in BaseDados needs no directory; it is checked on connecting.
    resultado.pedirDiretorio = estado.configuracao().baseDados().isEmpty() && !diretorioTemBase(estado.diretorioBase());
    return resultado;
}

bool Inicializacao::diretorioTemBase(const QString &diretorio)
{
    // An empty directory is rejected before any filesystem check.
    return !diretorio.isEmpty() && CaminhosPrograma::existe(diretorio, CaminhosPrograma::nomeBanco());
}

bool Inicializacao::precisaEscolherOperadora(const QString &operadoraConfigurada, const IdentidadeOperadora &encontrada)
{
    // A configured operator missing from the database also differs, because encontrada.codigo is
    // then empty: configured "123" with no person 0 means the user must choose.
    return operadoraConfigurada.isEmpty() || operadoraConfigurada != encontrada.codigo;
}

} // namespace kelpa
