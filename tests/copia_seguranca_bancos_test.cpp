// Backups that travel between stores: whatever store a backup is taken from, it is a
// gzip of an SQLite file with KELPA's tables; a server's backup restores on a file and
// a file's backup restores onto a server, replacing its data all or nothing.

#include "apoio/BancoTemporario.h"
#include "apoio/BaseServidorTemporaria.h"
#include "apoio/Demonstracao.h"

#include "app/CopiaSeguranca.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/CopiaEntreBancos.h"
#include "app/banco/ErroBanco.h"
#include "plataforma/AreaTemporaria.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelpa;
using kelpa::teste::BancoTemporario;
using kelpa::teste::BaseServidorTemporaria;

namespace {

const QDateTime momento(QDate(2007, 3, 15), QTime(14, 25, 30));

void esperarIguais(const QList<ResumoTabela> &a, const QList<ResumoTabela> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a.at(i).tabela, b.at(i).tabela);
        EXPECT_EQ(a.at(i).linhas, b.at(i).linhas) << a.at(i).tabela.toStdString();
        EXPECT_EQ(a.at(i).soma, b.at(i).soma) << a.at(i).tabela.toStdString();
    }
}

// What the temporary area holds of backups and restores in progress.
QStringList restosTemporarios()
{
    const QString area = AreaTemporaria::geral();
    return QDir(area.isEmpty() ? QDir::tempPath() : area)
        .entryList({QStringLiteral("kelpa-backup-*"), QStringLiteral("kelpa-restauracao-*")}, QDir::AllEntries);
}

} // namespace

// Without a server: the restore into an open store (by copy, in one transaction) on a
// file gives the same data, and a damaged backup leaves the store as it was.
TEST(CopiaSegurancaBancos, RestauraNaBaseAbertaTudoOuNada)
{
    BancoTemporario origem;
    teste::criarDemonstracaoCompleta(origem.db());
    QTemporaryDir pasta;
    const QStringList restosAntes = restosTemporarios();
    const QString backup = CopiaSeguranca::gerar(origem.db(), pasta.path(), momento);

    BancoTemporario destino;
    destino.sql(QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES ('999999')"));
    const QList<ResumoTabela> antes = CopiaEntreBancos::resumirTudo(destino.db());

    // A backup cut short is refused before anything is written.
    const QString cortado = pasta.filePath(QStringLiteral("cortado.BKP"));
    {
        QFile f(backup);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QFile g(cortado);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(f.read(f.size() / 2));
    }
    try {
        CopiaSeguranca::restaurarNaBase(cortado, destino.db());
        FAIL() << "backup cortado aceito";
    } catch (const ErroEntrada &e) {
        EXPECT_EQ(e.mensagem(), CopiaSeguranca::mensagemBackupInvalido());
    }
    esperarIguais(CopiaEntreBancos::resumirTudo(destino.db()), antes);

    // Stopped part-way through the copy: still nothing changed.
    EXPECT_THROW(CopiaSeguranca::restaurarNaBase(backup, destino.db(),
                                                 [](qint64 feitas, qint64 total) {
                                                     if (feitas > total / 3)
                                                         throw ErroBanco(QStringLiteral("interrompida"));
                                                 }),
                 ErroBanco);
    esperarIguais(CopiaEntreBancos::resumirTudo(destino.db()), antes);

    EXPECT_GT(CopiaSeguranca::restaurarNaBase(backup, destino.db()), 0);
    esperarIguais(CopiaEntreBancos::resumirTudo(destino.db()), CopiaEntreBancos::resumirTudo(origem.db()));
    EXPECT_EQ(restosTemporarios(), restosAntes);
}

TEST(CopiaSegurancaBancos, BackupDoServidorRestauraEmArquivoEVolta)
{
    if (!BaseServidorTemporaria::disponivel())
        GTEST_SKIP() << "KELPA_TESTE_PG não definida: sem servidor PostgreSQL para o teste";
    BancoTemporario estacao;
    teste::criarDemonstracaoCompleta(estacao.db());
    const QList<ResumoTabela> dados = CopiaEntreBancos::resumirTudo(estacao.db());
    BaseServidorTemporaria servidor;
    CopiaEntreBancos(estacao.db(), servidor.db()).copiar();
    const QStringList restosAntes = restosTemporarios();

    // The server's backup is a station's backup: it restores as a file, with the data.
    QTemporaryDir pasta;
    const QString doServidor = CopiaSeguranca::gerar(servidor.db(), pasta.path(), momento, servidor.uri());
    EXPECT_EQ(QFileInfo(doServidor).fileName(), QStringLiteral("Kelpa20070315142530.BKP"));
    EXPECT_EQ(CopiaSeguranca::origem(doServidor), servidor.uri());
    QTemporaryDir laptop;
    const QString arquivo = laptop.filePath(QStringLiteral("Kelpa.db"));
    CopiaSeguranca::restaurar(doServidor, arquivo);
    {
        auto conexao = ConexaoBanco::abrir(arquivo);
        esperarIguais(CopiaEntreBancos::resumirTudo(conexao->db()), dados);
    }

    // ... and back: a station's backup replaces the server's data.
    QSqlQuery(estacao.db()).exec(QStringLiteral("UPDATE PESSOAS SET NM_PSOA = 'Alterada na estação' WHERE ID_PSOA = 0"));
    const QList<ResumoTabela> alterados = CopiaEntreBancos::resumirTudo(estacao.db());
    const QString daEstacao = CopiaSeguranca::gerar(estacao.db(), pasta.path(), momento.addSecs(1));
    EXPECT_GT(CopiaSeguranca::restaurarNaBase(daEstacao, servidor.db()), 0);
    esperarIguais(CopiaEntreBancos::resumirTudo(servidor.db()), alterados);

    // Stopped part-way on the server: the server keeps what it had.
    EXPECT_THROW(CopiaSeguranca::restaurarNaBase(doServidor, servidor.db(),
                                                 [](qint64 feitas, qint64 total) {
                                                     if (feitas > total / 2)
                                                         throw ErroBanco(QStringLiteral("interrompida"));
                                                 }),
                 ErroBanco);
    esperarIguais(CopiaEntreBancos::resumirTudo(servidor.db()), alterados);
    EXPECT_EQ(restosTemporarios(), restosAntes);
}
