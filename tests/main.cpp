#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

#include "apoio/Modal.h"
#include "plataforma/AreaTemporaria.h"
#include "plataforma/CaminhosPrograma.h"
#include "plataforma/FormatoBR.h"

namespace {

// The tests listed as not passing on the server yet stay out of the server run, which
// says how many they are: they still run on files, and the list only shrinks.
void deixarDeForaPendentesDoServidor()
{
    QFile arquivo(QStringLiteral(KELPA_TESTES_FONTES "/pendentes-postgres.txt"));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList nomes;
    for (const QByteArray &linha : arquivo.readAll().split('\n')) {
        const QByteArray nome = linha.trimmed();
        if (!nome.isEmpty() && !nome.startsWith('#'))
            nomes << QString::fromUtf8(nome);
    }
    if (nomes.isEmpty())
        return;
    std::string filtro = ::testing::GTEST_FLAG(filter);
    filtro += filtro.find('-') == std::string::npos ? "-" : ":";
    filtro += nomes.join(u':').toStdString();
    ::testing::GTEST_FLAG(filter) = filtro;
    std::fprintf(stderr, "Servidor PostgreSQL: %lld testes ainda não passam nele e ficam de fora "
                         "(tests/pendentes-postgres.txt).\n", static_cast<long long>(nomes.size()));
}

} // namespace

int main(int argc, char **argv)
{
    // Widget tests need an application object; nothing here may need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Prove the program's formats do not depend on the machine's locale.
    qputenv("LANG", "C");
    kelpa::CaminhosPrograma::garantirDiretorioExecucao();
    // What a killed run left goes now; what this one leaves goes at its end or at a signal.
    kelpa::AreaTemporaria::iniciar();
    // The server run must never pass by running on files: without a server it fails.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--exigir-servidor") == 0 && qEnvironmentVariableIsEmpty("KELPA_TESTE_PG")) {
            std::fprintf(stderr, "KELPA_TESTE_PG não está definida: esta execução precisa de um servidor PostgreSQL "
                                 "(./test.sh inicia um).\n");
            return 1;
        }
    }
    QApplication app(argc, argv);
    kelpa::FormatoBR::aplicarAoProcesso();
    ::testing::InitGoogleTest(&argc, argv);
    kelpa::teste::vigiarJanelasEsquecidas();
    if (!qEnvironmentVariableIsEmpty("KELPA_TESTE_PG"))
        deixarDeForaPendentesDoServidor();
    return RUN_ALL_TESTS();
}
