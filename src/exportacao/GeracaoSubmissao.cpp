/*
 * Produces one removable-media submission. It validates, checks the target directory, takes a name
 * radical from the clock and reads the operator's header. It then exports into a ".dip" inside a
 * private temporary directory, gzips that into the target's ".diz", and writes the operator file
 * there with QSaveFile. progredir reports each cumulative percentage and pumps events between
 * steps. The two result paths are set only when every step has succeeded.
 */
#include "GeracaoSubmissao.h"

#include "ArquivoSubmissao.h"
#include "CabecalhoArquivo.h"
#include "TExportaArquivo.h"
#include "TGzip.h"

#include "app/banco/ErroBanco.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace kelpa {

// By default validation comes from validacaoEnvioPadrao and the clock is the local current time;
// setters may replace both before Gerar.
GeracaoSubmissao::GeracaoSubmissao(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
    , m_validacao(validacaoEnvioPadrao(db, m_codOper))
    , m_relogio([] { return QDateTime::currentDateTime(); })
{
}

void GeracaoSubmissao::progredir(int percentual)
{
    if (m_aoProgredir)
        m_aoProgredir(percentual);
    if (m_processarEventos)
        m_processarEventos();
}

GeracaoSubmissao::Resultado GeracaoSubmissao::Gerar(const QString &diretorioDestino)
{
    // Cleared first, so a blocked or failed run leaves both paths empty rather than showing the
    // previous generation's files.
    m_arquivoDiz.clear();
    m_arquivoOperadora.clear();
    // An empty validation function skips the check entirely.
    if (m_validacao && !m_validacao())
        return Resultado::Bloqueada;

    progredir(0);
    const QFileInfo destino(diretorioDestino);
    // isDir is false both for a missing path and for an existing plain file; trimmed() also
    // rejects text made only of blanks.
    if (diretorioDestino.trimmed().isEmpty() || !destino.isDir())
        throw ErroEntrada(QStringLiteral("O diretório de destino não existe: %1").arg(QDir::toNativeSeparators(diretorioDestino)));
    QString diretorio = QDir(diretorioDestino).absolutePath();
    if (!diretorio.endsWith(u'/'))
        diretorio += u'/';

    // Read from the clock once, so the ".dip" and ".diz" carry the same timestamp even if the
    // clock ticks between steps.
    const QString radical = ArquivoSubmissao::radical(m_codOper, m_relogio());
    progredir(10);

    const auto cabecalho = CabecalhoArquivo::texto(m_db, m_codOper);
    if (!cabecalho)
        throw ErroEntrada(QStringLiteral("A operadora %1 não está cadastrada nesta base de dados.").arg(m_codOper));
    progredir(30);

    // The ".dip" only exists to be compressed; kept off the medium in a directory of
    // our own that goes away with this scope, whatever happens.
    const QString area = AreaTemporaria::privada();
    // Falls back to the system temporary path when no private area is available; QTemporaryDir
    // replaces the XXXXXX.
    QTemporaryDir temporario(QDir(area.isEmpty() ? QDir::tempPath() : area).filePath(QStringLiteral("kelpa-submissao-XXXXXX")));
    if (!temporario.isValid())
        throw ErroArquivo(QStringLiteral("Não foi possível criar um diretório temporário."), temporario.errorString());
    const QString dip = QDir(temporario.path()).filePath(radical + QStringLiteral(".dip"));

    TExportaArquivo exportador;
    exportador.setExptdefsPath(m_exptdefsPath);
    exportador.setConnection(m_db);
    exportador.setHeaderArquivo(*cabecalho);
    exportador.setNomeArquivo(dip);
    exportador.setProcessarEventos(m_processarEventos);
    // The export's single parameter is the operator code without its mask.
    exportador.Exportar({CabecalhoArquivo::codigoSemMascara(m_codOper)});
    progredir(80);

    const QString diz = diretorio + radical + QStringLiteral(".diz");
    TGzip compressor;
    compressor.setFileSource(dip);
    compressor.setFileDestination(diz);
    compressor.setGzipHeader(TGzip::filename);
    compressor.setCompressionLevel(6);
    compressor.setCompressionType(TGzip::Standard);
    // The compressor deletes the ".dip" once compressed; the temporary directory going out of
    // scope covers the failure paths.
    compressor.setDeleteSource(true);
    compressor.setWindowOnError(false);
    const int codigo = compressor.Compress();
    // Any code other than TGzip::Ok is a failure, reported with both the compressor's message and
    // the number.
    if (codigo != TGzip::Ok)
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(diz)),
                        QStringLiteral("%1 (código %2)").arg(compressor.MsgErro()).arg(codigo));
    progredir(95);

    const QString operadora = CaminhosPrograma::localizar(diretorio, ArquivoSubmissao::nomeArquivoOperadora());
    QSaveFile cod(operadora);
    const QByteArray conteudo = ArquivoSubmissao::conteudoArquivoOperadora(m_codOper);
    // A failed open, a short write or a failed commit all take this branch; QSaveFile leaves no
    // partial operator file behind.
    if (!cod.open(QIODevice::WriteOnly) || cod.write(conteudo) != conteudo.size() || !cod.commit()) {
        // A ".diz" without its operator file is no submission: leave the medium as it was.
        const QString erro = cod.errorString();
        QFile::remove(diz);
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(operadora)), erro);
    }
    progredir(100);

    // Set only here, after both files exist in the target.
    m_arquivoDiz = diz;
    m_arquivoOperadora = operadora;
    return Resultado::Gerada;
}

} // namespace kelpa
