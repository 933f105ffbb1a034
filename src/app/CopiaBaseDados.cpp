#include "CopiaBaseDados.h"

#include "app/Configuracao.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/DriverBanco.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "plataforma/CaminhosPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kelpa {

CopiaBaseDados::Resultado CopiaBaseDados::copiar(const QSqlDatabase &origem, const QString &arquivoOrigem,
                                                 const QString &destino, bool substituir,
                                                 const CopiaEntreBancos::Progresso &progresso)
{
    const QString alvo = destino.trimmed();
    if (alvo.isEmpty())
        throw ErroEntrada(QStringLiteral("Informe o diretório ou o servidor de destino da cópia."));
    Resultado resultado;
    QList<ResumoTabela> copiadas;
    const auto copiarPara = [&](const QSqlDatabase &db, bool substituirDados) {
        CopiaEntreBancos copia(origem, db);
        copia.setSubstituir(substituirDados);
        copia.setProgresso(progresso);
        copiadas = copia.copiar();
    };
    if (DriverBanco::ehServidor(alvo)) {
        // An address that cannot be read is what the user typed, not a fault of the store.
        try {
            DriverBanco::criar(alvo);
        } catch (const ErroBanco &e) {
            throw ErroEntrada(e.mensagem(), e.detalhe());
        }
        std::unique_ptr<ConexaoBanco> servidor;
        try {
            servidor = ConexaoBanco::abrirParametros(alvo);
        } catch (const Erro &e) {
            e.lancarComo(QStringLiteral("Não foi possível conectar ao servidor %1.")
                             .arg(QUrl(alvo).toString(QUrl::RemovePassword)));
        }
        resultado.destino = servidor->descricao();
        // The same database of the same server, however its address was written.
        if (DriverBanco::ehServidor(arquivoOrigem) && DriverBanco::criar(arquivoOrigem)->parametros() == servidor->parametros())
            throw ErroEntrada(QStringLiteral("O destino é a própria base de dados aberta (%1); nada foi alterado.")
                                  .arg(servidor->descricao()));
        copiarPara(servidor->db(), substituir);
    } else {
        const QString diretorio = Configuracao::NormalizaDiretorio(QFileInfo(QDir::fromNativeSeparators(alvo)).absoluteFilePath());
        const QString arquivo = QFileInfo(CaminhosPrograma::localizar(diretorio, CaminhosPrograma::nomeBanco())).absoluteFilePath();
        resultado.destino = arquivo;
        // Two paths that do not exist compare equal: only a file that is there can be the open one.
        if (!arquivoOrigem.isEmpty() && !DriverBanco::ehServidor(arquivoOrigem) && QFileInfo::exists(arquivo)
            && QFileInfo(arquivo) == QFileInfo(arquivoOrigem))
            throw ErroEntrada(QStringLiteral("O destino é a própria base de dados aberta (%1); nada foi alterado.")
                                  .arg(QDir::toNativeSeparators(arquivo)));
        if (QFileInfo::exists(arquivo)) {
            auto conexao = ConexaoBanco::abrir(arquivo);
            copiarPara(conexao->db(), substituir);
        } else {
            if (!QDir().mkpath(diretorio))
                throw ErroEntrada(QStringLiteral("Não foi possível criar o diretório %1.").arg(QDir::toNativeSeparators(diretorio)));
            // A new file appears only whole: built under a name of its own, then moved in.
            CriacaoBanco::criar(arquivo, [&](const QSqlDatabase &novo) { copiarPara(novo, true); });
        }
    }
    resultado.tabelas = int(copiadas.size());
    for (const ResumoTabela &r : std::as_const(copiadas))
        resultado.linhas += r.linhas;
    return resultado;
}

} // namespace kelpa
