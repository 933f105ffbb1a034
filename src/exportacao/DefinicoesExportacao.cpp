/*
 * Builds the export definitions database from an SQL script and moves files between their plain
 * and enciphered forms. Both directions go through one TDecryptFile set up with the definitions'
 * password. montar fills a temporary database through montarBase, inside a single transaction, and
 * then passes it to cifrar.
 */
#include "DefinicoesExportacao.h"

#include "TDecryptFile.h"
#include "TExportaArquivo.h"

#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/CriacaoBanco.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "plataforma/ArquivoTemporario.h"

#include <QFile>
#include <QFileInfo>

namespace kelpa::DefinicoesExportacao {

namespace {

// Both directions share one setup; with exceptions on, a failure leaves here as an exception, so
// callers never look at a return value.
void transformar(const QString &origem, const QString &destino, bool cifrando)
{
    TDecryptFile cifra;
    cifra.setArquivoOriginal(origem);
    cifra.setArquivoDestino(destino);
    cifra.setSenha(TExportaArquivo::senhaExptDefs());
    cifra.setExcecaoErro(true);
    // Cifrar writes the marker byte before the data; Executar reads the first byte of the source
    // and drops it.
    cifrando ? cifra.Cifrar() : cifra.Executar();
}

} // namespace

void montarBase(const QString &sql, const QString &destino)
{
    // An empty file (a fresh temporary one) becomes the database as it is.
    if (QFileInfo(destino).size() > 0 && !QFile::remove(destino))
        throw ErroArquivo(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(destino));
    auto conexao = ConexaoBanco::abrirCriando(destino);
    const QSqlDatabase db = conexao->db();
    // confirmar is reached only after every command ran; an exception from executarSql skips it.
    Transacao transacao(db);
    for (const QString &comando : CriacaoBanco::separarComandos(sql))
        executarSql(db, comando);
    transacao.confirmar();
}

void montar(const QString &sql, const QString &cifrado)
{
    const QString diretorio = QFileInfo(cifrado).absolutePath();
    // The temporary file sits in the target's own directory, so the plain database and its
    // enciphered copy share one volume.
    ArquivoTemporario base(diretorio, QStringLiteral("exptdefs-XXXXXX.db"));
    if (!base.criado())
        throw ErroArquivo(QStringLiteral("Não foi possível criar um arquivo temporário em %1.").arg(diretorio), base.erro());
    montarBase(sql, base.caminho());
    cifrar(base.caminho(), cifrado);
}

void cifrar(const QString &origem, const QString &destino)
{
    transformar(origem, destino, true);
}

void decifrar(const QString &origem, const QString &destino)
{
    transformar(origem, destino, false);
}

} // namespace kelpa::DefinicoesExportacao
