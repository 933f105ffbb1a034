// The table-driven export: a small definitions file against a small database must
// give, byte for byte, the expected submission file; and the definitions file,
// missing or damaged, must never leave its deciphered copy behind.

#include "apoio/BancoTemporario.h"
#include "exportacao_apoio.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "exportacao/DefinicoesExportacao.h"
#include "exportacao/FormatacaoExportacao.h"
#include "exportacao/TDecryptFile.h"
#include "exportacao/TExportaArquivo.h"

#include <QTemporaryDir>
#include <charconv>

using namespace kelpa;
using namespace kelpa::teste;
using namespace kelpa::teste::exportacao;

namespace {

// The operator whose rows are exported. Most tests pass it as the only query parameter.
const QString kOperadora = QStringLiteral("345678");

// The full text expected whenever the definitions file cannot be used. Lines are separated by
// "\r", and `pasta` is the home path with its trailing slash.
QString mensagemAcesso(const QString &nome, const QString &pasta)
{
    return QStringLiteral("Erro ao acessar arquivo \"") + nome
           + QStringLiteral("\", que faz parte da instalação deste aplicativo.\r"
                            "Baixe-o do sítio da QOR na internet (www.qor.gov.br), "
                            "copie-o para o diretório desta aplicação \r"
                            "e tente novamente. Verifique também os privilégios de acesso na pasta \"")
           + pasta + QStringLiteral("\".");
}

// Each test gets a fresh database and two separate temporary directories: one for the definitions
// and one for the output.
class ExportacaoArquivo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash matters because definitions paths are formed as home + nome, and
        // setExptdefsPath receives home as is.
        home = homeDir.path() + QStringLiteral("/");
        // The output lives apart from home. Listing home therefore shows only the definitions file
        // and any deciphered copy left behind.
        saida = saidaDir.path() + QStringLiteral("/345678.dip");
    }

    // montar writes the enciphered definitions file built from `sql`. Calling it again overwrites
    // the previous one.
    void montarDefinicoes(const QString &sql, const QString &nome = QStringLiteral("Expt_Kelpa.dat"))
    {
        DefinicoesExportacao::montar(sql, home + nome);
    }

    void montarDefinicoesTeste() { montarDefinicoes(QString::fromUtf8(ler(fixtures() + QStringLiteral("definicoes_teste.sql")))); }

    // Two operators; only the first one's rows may go into its file.
    void preencherBanco()
    {
        banco.sql(QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, CD_CPF_CNPJ, NM_PSOA, LG_ALTR_TRAM) VALUES "
                                 "('345678', 0, 'J', '96943342000114', 'Saúde Exemplo | Assistência\nMédica €', 'N'), "
                                 "('345678', 1, 'F', '11144477735', 'Pessoa Um', 'N'), "
                                 "('412345', 0, 'J', '11222333000181', 'Outra Operadora', 'N')"));
        // The 2005 row has NULLs, which become empty fields. -0.125 is written with two decimals
        // as -0.13, and 1234.5 as 1234.50.
        banco.sql(QStringLiteral("INSERT INTO DADOSBASICOS (CD_OPER, DT_INIC_VIGN, DT_FNDC, QT_FUNC, VL_CAPT_PPIO, LG_ALTR_TRAM) VALUES "
                                 "('345678', '2006-01-01', '1990-05-17', 42, 1234.5, 'N'), "
                                 "('345678', '2005-01-01', NULL, NULL, NULL, 'T'), "
                                 "('345678', '2007-01-01', '1990-05-17', 0, -0.125, 'A'), "
                                 "('412345', '2006-01-01', '2000-01-01', 9, 99.0, 'N')"));
        // ATIVOS rows exist only for the other operator, so that entity writes nothing at all into
        // this operator's file.
        banco.sql(QStringLiteral("INSERT INTO ATIVOS (CD_OPER, CD_SEQ_ATIVO, CD_ATIVO) VALUES ('412345', '0000000001', 'Outro')"));
        // Records of exactly 1950 and 1951 bytes: "3345678|dd/mm/yyyy|100|" + text + "|N|12".
        // The "ç" counts as one byte in the file.
        const QString texto1950 = QStringLiteral("ç") + QString(1921, u'x');
        // The 16 characters of "Linha 1\nLinha 2|" plus 1907 "y" give 1923. That is 23 + 1923 + 5
        // = 1951 bytes, one over, so this record is split into fractions.
        const QString texto1951 = QStringLiteral("Linha 1\nLinha 2|") + QString(1923 - 16, u'y');
        // One prepared statement is rebound and run three times.
        Consulta insere(banco.db(), QStringLiteral("INSERT INTO DADOSGERENCIAIS (CD_OPER, DT_INIC_VIGN, VL_TOTL_BENE, "
                                                   "TX_SUGESTAO, LG_ALTR_TRAM, QT_FUNC) VALUES "
                                                   "('345678', :DT, 100, :TX, 'N', 12)"));
        insere.bind(QStringLiteral(":DT"), QDate(2006, 1, 1)).bind(QStringLiteral(":TX"), texto1950).executar();
        insere.bind(QStringLiteral(":DT"), QDate(2006, 4, 1)).bind(QStringLiteral(":TX"), texto1951).executar();
        insere.bind(QStringLiteral(":DT"), QDate(2006, 7, 1)).bind(QStringLiteral(":TX"), QString()).executar();
    }

    // The default header carries the placeholder that the export replaces with the definitions'
    // version.
    TExportaArquivo exportador(const QString &cabecalho = QStringLiteral("345678<<VERSAO_EXPTDEFS>>"))
    {
        TExportaArquivo e;
        e.setConnection(banco.db());
        e.setExptdefsPath(home);
        e.setHeaderArquivo(cabecalho);
        e.setNomeArquivo(saida);
        return e;
    }

    // The export must fail with `mensagem` and leave nothing behind.
    void esperarFalha(TExportaArquivo &e, const QString &mensagem)
    {
        // The listing taken before the export shows whether a deciphered copy was left in home.
        const QStringList antes = arquivosEm(home);
        try {
            e.Exportar({kOperadora});
            ADD_FAILURE() << "the export did not fail";
        } catch (const Erro &erro) {
            EXPECT_EQ(erro.mensagem(), mensagem);
        }
        EXPECT_EQ(arquivosEm(home), antes) << "a temporary file was left in the program home";
        EXPECT_FALSE(QFile::exists(saida));
    }

    BancoTemporario banco;
    QTemporaryDir homeDir;
    QTemporaryDir saidaDir;
    QString home;
    QString saida;
};

// Checks the whole output against the golden file, then spells out the features that file must
// show.
TEST_F(ExportacaoArquivo, ArquivoIgualAoEsperadoByteAByte)
{
    preencherBanco();
    montarDefinicoesTeste();
    TExportaArquivo e = exportador();
    const QStringList antes = arquivosEm(home);
    ASSERT_TRUE(e.Exportar({kOperadora}));
    EXPECT_EQ(arquivosEm(home), antes); // the deciphered definitions are gone

    const QByteArray obtido = ler(saida);
    const QString esperado = fixtures() + QStringLiteral("esperado.dip");
    // With KELPA_REGRAVAR_GOLDEN set, the golden file is rewritten from this run, and the
    // comparison below then passes.
    if (qEnvironmentVariableIsSet("KELPA_REGRAVAR_GOLDEN"))
        gravar(esperado, obtido);
    EXPECT_EQ(obtido, ler(esperado))
        << "to accept the new output: KELPA_REGRAVAR_GOLDEN=1 build/bin/kelpa_testes "
           "--gtest_filter=ExportacaoArquivo.ArquivoIgualAoEsperadoByteAByte";
    // The total counts the header and total lines too. An export with no records gives 2, as the
    // next test shows.
    EXPECT_EQ(e.totalRegistros(), 2 + 1 + 3 + 3 + 3);

    // What the golden file must show, spelled out.
    const QList<QByteArray> linhas = obtido.split('\n');
    EXPECT_TRUE(obtido.endsWith("9|TOTAL|12\r\n"));
    // The header placeholder has been replaced by the version stored in the test definitions.
    EXPECT_TRUE(obtido.startsWith("1345678T-1.0\r\n2@OPERADORA (IDENTIFICACAO) CD_OPER|CD_CPF_CNPJ|NM_PSOA\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n3345678|96943342000114|Sa\xFA" "de Exemplo   Assist\xEAncia M\xE9" "dica \x80\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n3345678|01/01/2006|17/05/1990|42|1234.50|N\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n3345678|01/01/2005||||T\r\n"));
    EXPECT_TRUE(obtido.contains("\r\n3345678|01/01/2007|17/05/1990|0|-0.13|A\r\n"));
    EXPECT_FALSE(obtido.contains("ATIVOS"));
    EXPECT_FALSE(obtido.contains("412345"));
    EXPECT_TRUE(obtido.contains("\r\n3345678|84|617.25|345678\r\n")); // expressions, by the value they hold
    EXPECT_TRUE(obtido.contains("\r\n3345678|01/07/2006|100||N|12\r\n"));
    // The 1950-byte record must appear once and whole: 1951 bytes including its "\r".
    int com1950 = 0;
    for (const QByteArray &l : linhas)
        com1950 += l.size() == 1951 && l.startsWith("3345678|01/01/2006|100|\xE7"); // with its "\r"
    EXPECT_EQ(com1950, 1);
    // The 1951-byte record starts with fraction marker 01 of 02. Its newline and bar became
    // spaces.
    EXPECT_TRUE(obtido.contains("\r\n3<#frac(0102)#>345678|01/04/2006|100|Linha 1 Linha 2 yyy"));
    // The second fraction carries no record-type digit. It holds the 12 remaining "y" plus the 5
    // bytes of "|N|12".
    EXPECT_TRUE(obtido.contains("\r\n<#frac(0202)#>" + QByteArray(17 - 5, 'y') + "|N|12\r\n"));
    // The entity's closing line counts 3 records; the split record counts once.
    EXPECT_TRUE(obtido.contains("\r\n2#DADOSGERENCIAIS|3\r\n"));
    // Every line ends with "\r\n". The piece after the last "\n" is empty and is skipped.
    for (const QByteArray &l : linhas.mid(0, linhas.size() - 1))
        EXPECT_TRUE(l.endsWith('\r'));
}

TEST_F(ExportacaoArquivo, SoEntidadesVaziasDaCabecalhoETotalDois)
{
    montarDefinicoesTeste();
    // The header has no placeholder and operator 999999 has no rows. Only the header and total
    // lines are written.
    TExportaArquivo e = exportador(QStringLiteral("999999"));
    ASSERT_TRUE(e.Exportar({QStringLiteral("999999")}));
    EXPECT_EQ(ler(saida), QByteArray("1999999\r\n9|TOTAL|2\r\n"));
    EXPECT_EQ(e.totalRegistros(), 2);
}

TEST_F(ExportacaoArquivo, VersaoDasDefinicoesNoCabecalho)
{
    const QString semVersao = QStringLiteral(
        "CREATE TABLE ENTIDADE_EXPORTAVEL (TABLENAME TEXT, \"SELECT\" TEXT, ACAO TEXT, ORDEM INTEGER);");
    const QString versaoVazia = semVersao + QStringLiteral("CREATE TABLE CONTROLE_VERSAO (NUMERO_VERSAO TEXT);");
    const QString comVersao = versaoVazia + QStringLiteral("INSERT INTO CONTROLE_VERSAO VALUES (' 2007.9 ');");
    // Each case gives a definitions script, a header, and the first line expected in the output.
    const struct {
        QString definicoes;
        QString cabecalho;
        QByteArray linha;
    } casos[] = {
        {comVersao, QStringLiteral("X<<VERSAO_EXPTDEFS>>Y"), "1X2007.9Y"},
        {semVersao, QStringLiteral("X<<VERSAO_EXPTDEFS>>Y"), "1X1Y"},  // no CONTROLE_VERSAO: "1"
        {versaoVazia, QStringLiteral("<<VERSAO_EXPTDEFS>>"), "11"},
        // The placeholder is looked for in capitals, then its first occurrence in any case replaced.
        {comVersao, QStringLiteral("a<<versao_exptdefs>>b"), "1a<<versao_exptdefs>>b"},
        {comVersao, QStringLiteral("<<versao_exptdefs>>|<<VERSAO_EXPTDEFS>>"), "12007.9|<<VERSAO_EXPTDEFS>>"},
        {comVersao, QStringLiteral("nome com\r\nquebra"), "1nome com  quebra"},
    };
    // The definitions file is rebuilt for each case, so every export reads only that case's
    // script.
    for (const auto &c : casos) {
        montarDefinicoes(c.definicoes);
        TExportaArquivo e = exportador(c.cabecalho);
        ASSERT_TRUE(e.Exportar({kOperadora}));
        EXPECT_EQ(ler(saida), c.linha + "\r\n9|TOTAL|2\r\n") << c.cabecalho.toStdString();
    }
}

TEST_F(ExportacaoArquivo, PrefixoEmTodaLinhaMenosNasFracoesSeguintes)
{
    preencherBanco();
    montarDefinicoesTeste();
    TExportaArquivo e = exportador();
    // The prefix is trimmed, and it is written at the start of every line except continuation
    // fractions.
    e.setPrefixo(QStringLiteral(" AB "));
    EXPECT_EQ(e.Prefixo(), QStringLiteral("AB"));
    ASSERT_TRUE(e.Exportar({kOperadora}));
    const QByteArray obtido = ler(saida);
    int fracoes = 0;
    for (const QByteArray &linha : obtido.split('\n')) {
        if (linha.isEmpty())
            continue;
        if (linha.startsWith("<#frac("))
            ++fracoes;
        else
            EXPECT_TRUE(linha.startsWith("AB")) << linha.left(30).toStdString();
    }
    // The prefix counts in the length: the 1950-byte record is now 1952 and is split too.
    EXPECT_EQ(fracoes, 2);
    EXPECT_TRUE(obtido.endsWith("AB9|TOTAL|12\r\n"));

    // "ABC" is refused with ErroEntrada, and the earlier prefix stays in place.
    try {
        e.setPrefixo(QStringLiteral("ABC"));
        ADD_FAILURE() << "ABC accepted";
    } catch (const ErroEntrada &erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("O Prefixo do arquivo deve ter no máximo 2 caracteres."));
    }
    EXPECT_EQ(e.Prefixo(), QStringLiteral("AB"));
}

TEST_F(ExportacaoArquivo, NomeDasDefinicoesSemCaminhoEEmQualquerCaixa)
{
    TExportaArquivo e;
    EXPECT_EQ(e.NomeArquivoExptDefs(), QStringLiteral("Expt_Kelpa.dat"));
    // Paths are refused in both slash and backslash form; only a bare name is accepted.
    for (const QString &comCaminho : {QStringLiteral("/opt/kelpa/Expt_Kelpa.dat"), QStringLiteral("C:\\KELPA\\Expt_Kelpa.dat")}) {
        try {
            e.setNomeArquivoExptDefs(comCaminho);
            ADD_FAILURE() << comCaminho.toStdString();
        } catch (const ErroEntrada &erro) {
            EXPECT_EQ(erro.mensagem(), QStringLiteral("Informar apenas o nome do arquivo. O caminho padrão é o "
                                                      "diretório da aplicação \re não deve ser informado nesta propriedade."));
        }
    }
    // Surrounding spaces are trimmed from the name.
    e.setNomeArquivoExptDefs(QStringLiteral(" expt_kelpa.dat "));
    EXPECT_EQ(e.NomeArquivoExptDefs(), QStringLiteral("expt_kelpa.dat"));

    // Files copied from Windows arrive in capitals.
    montarDefinicoes(QString::fromUtf8(ler(fixtures() + QStringLiteral("definicoes_teste.sql"))), QStringLiteral("EXPT_KELPA.DAT"));
    preencherBanco();
    TExportaArquivo maiusculas = exportador();
    // The configured lower-case name still finds the upper-case file. Afterwards home holds only
    // that file, with no deciphered copy.
    maiusculas.setNomeArquivoExptDefs(QStringLiteral("expt_kelpa.dat"));
    EXPECT_TRUE(maiusculas.Exportar({kOperadora}));
    EXPECT_EQ(arquivosEm(home), QStringList{QStringLiteral("EXPT_KELPA.DAT")});
}

TEST_F(ExportacaoArquivo, DefinicoesAusentesOuDanificadasDaoAMensagemENaoDeixamNada)
{
    TExportaArquivo e = exportador();
    // Each damaged form below gives the same message as a missing file and leaves home as it was.
    esperarFalha(e, mensagemAcesso(QStringLiteral("Expt_Kelpa.dat"), home)); // missing

    gravar(home + QStringLiteral("Expt_Kelpa.dat"), QByteArray()); // empty: not even the marker
    esperarFalha(e, mensagemAcesso(QStringLiteral("Expt_Kelpa.dat"), home));

    gravar(home + QStringLiteral("Expt_Kelpa.dat"), bytesPseudoAleatorios(5000)); // damaged
    esperarFalha(e, mensagemAcesso(QStringLiteral("Expt_Kelpa.dat"), home));

    // A database, but enciphered with another password.
    DefinicoesExportacao::montarBase(QString::fromUtf8(ler(fixtures() + QStringLiteral("definicoes_teste.sql"))), home + QStringLiteral("plano.db"));
    {
        TDecryptFile outra;
        outra.setSenha(QStringLiteral("outra senha"));
        outra.setArquivoOriginal(home + QStringLiteral("plano.db"));
        outra.setArquivoDestino(home + QStringLiteral("Expt_Kelpa.dat"));
        ASSERT_TRUE(outra.Cifrar());
        QFile::remove(home + QStringLiteral("plano.db"));
    }
    esperarFalha(e, mensagemAcesso(QStringLiteral("Expt_Kelpa.dat"), home));

    // A database without the entities table.
    montarDefinicoes(QStringLiteral("CREATE TABLE OUTRA (X TEXT);"));
    esperarFalha(e, mensagemAcesso(QStringLiteral("Expt_Kelpa.dat"), home));
}

TEST_F(ExportacaoArquivo, SemConexaoAbertaRecusaAntesDeDecifrar)
{
    montarDefinicoesTeste();
    TExportaArquivo e = exportador();
    // With a null connection the export must fail before deciphering. esperarFalha confirms that
    // no copy appears in home.
    e.setConnection(QSqlDatabase());
    esperarFalha(e, QStringLiteral("A exportação precisa de uma base de dados SQLite aberta."));
}

TEST_F(ExportacaoArquivo, FalhaNoMeioNaoDeixaArquivoNemTemporarioEPreservaOAnterior)
{
    // An earlier output file is planted. A failed export must leave it intact.
    gravar(saida, "envio anterior");
    preencherBanco();
    // The failing entity has order 9, so it runs after entities that have already written records.
    montarDefinicoes(QString::fromUtf8(ler(fixtures() + QStringLiteral("definicoes_teste.sql")))
                     + QStringLiteral("INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('X', 'SELECT * FROM NAO_EXISTE WHERE "
                                      "CD_OPER = ?', 'SUBSTITUIR', 9);"));
    TExportaArquivo e = exportador();
    const QStringList antes = arquivosEm(home);
    EXPECT_THROW(e.Exportar({kOperadora}), ErroBanco);
    EXPECT_EQ(arquivosEm(home), antes);
    EXPECT_EQ(ler(saida), QByteArray("envio anterior"));
    // The output directory holds only the earlier file: no temporary file is left beside it.
    EXPECT_EQ(arquivosEm(saidaDir.path()), QStringList{QStringLiteral("345678.dip")});
}

// A server is given every statement at once: one failing among them must not leave the
// connection half-way through the others.
TEST_F(ExportacaoArquivo, UmaDefinicaoQueFalhaNoMeioDeixaABaseProntaParaOutraExportacao)
{
    preencherBanco();
    montarDefinicoesTeste();
    TExportaArquivo boa = exportador();
    ASSERT_TRUE(boa.Exportar({kOperadora}));
    const QByteArray esperado = ler(saida);
    QFile::remove(saida);

    // The failing entity has order 2, so it runs between the good ones.
    montarDefinicoes(QString::fromUtf8(ler(fixtures() + QStringLiteral("definicoes_teste.sql")))
                     + QStringLiteral("INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('X', 'SELECT CD_OPER FROM NAO_EXISTE WHERE "
                                      "CD_OPER = ?', 'SUBSTITUIR', 2);"));
    // The failure is tried both without and with a data-progress callback.
    for (const bool comProgresso : {false, true}) {
        TExportaArquivo e = exportador();
        if (comProgresso)
            e.setAoProcessarDados([](const TProcessoRegistro &) {});
        EXPECT_THROW(e.Exportar({kOperadora}), ErroBanco);
        EXPECT_FALSE(QFile::exists(saida));
        // The database still answers normally after the failed export.
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")).toInt(), 3);
    }

    montarDefinicoesTeste();
    // Once the good definitions are back, the same exporter produces the same bytes as before the
    // failures.
    ASSERT_TRUE(boa.Exportar({kOperadora}));
    EXPECT_EQ(ler(saida), esperado);
}

// A server sends its answers in binary, which the cursor writes as the server's text of
// the same values would be written: each value is selected beside its own text, and the
// two must give the same field. Dates out of the file's range, before Christ and endless;
// numbers with many digits, tiny and huge; a single; a time zone's timestamp (read as text).
TEST_F(ExportacaoArquivo, ValoresEmBinarioSaoEscritosComoOTextoDoServidor)
{
    // Runs only when the store is a server. The time zone makes TIMESTAMPTZ convert to local time.
    KELPA_SO_SERVIDOR();
    banco.sql(QStringLiteral("SET TIME ZONE 'America/Sao_Paulo'"));
    const struct {
        const char *expressao;
        char tipo; // how the text is written: d(ate), r(eal), i(nteger)
    } casos[] = {
        {"DATE '2006-01-02'", 'd'},
        {"DATE '1999-12-31'", 'd'},
        {"DATE '0044-03-15 BC'", 'd'},
        {"DATE '0001-01-01'", 'd'},
        {"DATE '10000-01-01'", 'd'},
        {"DATE 'infinity'", 'd'},
        {"DATE '-infinity'", 'd'},
        {"TIMESTAMP '2006-01-02 23:59:59.999'", 'd'},
        {"TIMESTAMP '1999-12-31 23:00:00'", 'd'},
        {"TIMESTAMP '0100-02-28 12:00:00 BC'", 'd'},
        {"TIMESTAMP 'infinity'", 'd'},
        {"TIMESTAMPTZ '2006-01-02 01:00:00+00'", 'd'},
        {"CAST(123.45 AS NUMERIC)", 'r'},
        {"CAST(-0.005 AS NUMERIC)", 'r'},
        {"CAST(0.0049999999999999999 AS NUMERIC)", 'r'},
        {"CAST(12345678901234567890.125 AS NUMERIC)", 'r'},
        {"CAST(1e-30 AS NUMERIC)", 'r'},
        {"CAST(0 AS NUMERIC)", 'r'},
        {"CAST('NaN' AS NUMERIC)", 'r'},
        {"CAST(0.1 AS REAL)", 'r'},
        {"CAST(16777217 AS REAL)", 'r'},
        {"CAST(1234.565 AS DOUBLE PRECISION)", 'r'},
        {"CAST(-1e300 AS DOUBLE PRECISION)", 'r'},
        {"CAST(-32768 AS SMALLINT)", 'i'},
        {"CAST(-2147483648 AS INTEGER)", 'i'},
        {"CAST(9223372036854775807 AS BIGINT)", 'i'},
    };
    // Each case becomes its own entity C<n>, ordered by its index n. It selects the value next to
    // its text cast. Quotes are doubled because the query sits inside an SQL string literal.
    QString sql;
    for (const auto &c : casos)
        sql += QStringLiteral("INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('C%1', 'SELECT %2 AS V, CAST(%2 AS TEXT) AS T', 'A', %1);")
                   .arg(QString::number(&c - casos), QString::fromLatin1(c.expressao).replace(u'\'', QStringLiteral("''")));
    montarDefinicoes(QStringLiteral("CREATE TABLE ENTIDADE_EXPORTAVEL (TABLENAME TEXT, \"SELECT\" TEXT, ACAO TEXT, ORDEM INTEGER);") + sql);
    TExportaArquivo e = exportador(QStringLiteral("h"));
    // An empty parameter list is used because the queries have no "?".
    ASSERT_TRUE(e.Exportar({}));
    const QList<QByteArray> linhas = ler(saida).split('\n');
    int conferidos = 0;
    for (const QByteArray &linha : linhas) {
        if (!linha.startsWith('3'))
            continue;
        // The leading "3" and the trailing "\r" are stripped. The last "|" splits the written
        // value from the server's text.
        const QByteArray registro = linha.mid(1).chopped(linha.endsWith('\r') ? 1 : 0);
        const qsizetype barra = registro.lastIndexOf('|');
        ASSERT_GT(barra, -1) << registro.toStdString();
        const QByteArray escrito = registro.left(barra);
        const QByteArray texto = registro.mid(barra + 1);
        // Records come out in case order because ORDEM is the case index.
        const auto &c = casos[conferidos];
        QByteArray esperado;
        if (c.tipo == 'd') {
            // The expected field is the server's text run through the same formatting functions
            // the export uses.
            FormatacaoExportacao::anexarData(esperado, texto);
        } else if (c.tipo == 'r') {
            double valor = 0;
            std::from_chars(texto.constData(), texto.constData() + texto.size(), valor);
            FormatacaoExportacao::anexarReal(esperado, valor);
        } else {
            FormatacaoExportacao::anexarInteiro(esperado, texto.toLongLong());
        }
        EXPECT_EQ(escrito, esperado) << c.expressao << " (texto do servidor: " << texto.toStdString() << ")";
        ++conferidos;
    }
    EXPECT_EQ(conferidos, int(std::size(casos)));
}

TEST_F(ExportacaoArquivo, DefinicaoQueEscreveOuTemDoisComandosERecusada)
{
    preencherBanco();
    const QString base = QStringLiteral(
        "CREATE TABLE ENTIDADE_EXPORTAVEL (TABLENAME TEXT, \"SELECT\" TEXT, ACAO TEXT, ORDEM INTEGER);"
        "INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('P', '%1', 'A', 1);");
    // The three statements are a write, two statements in one, and a write that returns rows. All
    // must be refused.
    for (const QString &sql : {QStringLiteral("DELETE FROM PESSOAS WHERE CD_OPER = ?"),
                               QStringLiteral("SELECT CD_OPER FROM PESSOAS WHERE CD_OPER = ?; DELETE FROM PESSOAS"),
                               QStringLiteral("UPDATE PESSOAS SET NM_PSOA = NULL WHERE CD_OPER = ? RETURNING NM_PSOA")}) {
        montarDefinicoes(base.arg(sql));
        TExportaArquivo e = exportador();
        try {
            e.Exportar({kOperadora});
            ADD_FAILURE() << sql.toStdString();
        } catch (const ErroBanco &erro) {
            EXPECT_EQ(erro.mensagem(), QStringLiteral("A consulta de exportação deve ser um único comando SELECT."));
        }
        // All 3 names are still set, so neither the DELETE nor the UPDATE ran.
        EXPECT_EQ(banco.escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS WHERE NM_PSOA IS NOT NULL")).toInt(), 3);
        EXPECT_TRUE(arquivosEm(home) == QStringList{QStringLiteral("Expt_Kelpa.dat")});
    }
}

TEST_F(ExportacaoArquivo, ParametrosPosicionais)
{
    // The first query mixes bare "?" with "?3". The second uses only "?1".
    montarDefinicoes(QStringLiteral(
        "CREATE TABLE ENTIDADE_EXPORTAVEL (TABLENAME TEXT, \"SELECT\" TEXT, ACAO TEXT, ORDEM INTEGER);"
        "INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('P', 'SELECT ? AS A, ? AS B, ?3 IS NULL AS C', 'A', 1);"
        "INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('Q', 'SELECT ?1 AS A', 'A', 2);"));
    TExportaArquivo e = exportador(QStringLiteral("h"));
    // Only two values are passed. In P, "?3" is NULL and C comes out as 1. In Q, the second value
    // is ignored.
    ASSERT_TRUE(e.Exportar({QStringLiteral("345678"), 7}));
    // P: surplus parameter 3 has no value; Q: elements beyond its one parameter ignored.
    EXPECT_EQ(ler(saida), QByteArray("1h\r\n2@P (A) A|B|C\r\n3345678|7|1\r\n2#P|1\r\n"
                                     "2@Q (A) A\r\n3345678\r\n2#Q|1\r\n9|TOTAL|4\r\n"));
}

// A comparison in a definition is a whole number on the file store; the server's own
// boolean must be written the same, or the two stores' files would differ.
TEST_F(ExportacaoArquivo, ComparacaoEscritaComoUmOuZero)
{
    preencherBanco();
    montarDefinicoes(QStringLiteral(
        "CREATE TABLE ENTIDADE_EXPORTAVEL (TABLENAME TEXT, \"SELECT\" TEXT, ACAO TEXT, ORDEM INTEGER);"
        "INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('D', 'SELECT QT_FUNC > 10 AS MUITOS, DT_FNDC IS NULL AS SEM_DATA "
        "FROM DADOSBASICOS WHERE CD_OPER = ? ORDER BY DT_INIC_VIGN', 'A', 1);"));
    TExportaArquivo e = exportador(QStringLiteral("h"));
    ASSERT_TRUE(e.Exportar({kOperadora}));
    // Rows are ordered by date. In 2005, QT_FUNC is NULL (empty field) and DT_FNDC is NULL (1). In
    // 2006, 42 > 10 (1). In 2007, 0 > 10 (0).
    EXPECT_EQ(ler(saida), QByteArray("1h\r\n2@D (A) MUITOS|SEM_DATA\r\n3|1\r\n31|0\r\n30|0\r\n2#D|3\r\n9|TOTAL|5\r\n"));
}

TEST_F(ExportacaoArquivo, ProgressoPorTabelaEACada100Registros)
{
    montarDefinicoes(QStringLiteral(
        "CREATE TABLE ENTIDADE_EXPORTAVEL (TABLENAME TEXT, \"SELECT\" TEXT, ACAO TEXT, ORDEM INTEGER);"
        "INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('RECEITAS', 'SELECT CD_UF, VL_RECT_PRE FROM RECEITASDESPESASUF "
        "WHERE CD_OPER = ? ORDER BY CD_UF', 'A', 1);"
        "INSERT INTO ENTIDADE_EXPORTAVEL VALUES ('VAZIA', 'SELECT CD_SEQ_ATIVO FROM ATIVOS WHERE CD_OPER = ?', 'A', 2);"));
    // Writes 250 rows with CD_UF from 001 to 250.
    banco.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
                             "INSERT INTO RECEITASDESPESASUF (CD_OPER, DT_INIC_VIGN, CD_UF, VL_RECT_PRE) "
                             "SELECT '345678', '2006-01-01', printf('%03d', i), i FROM n"));
    QStringList tabelas;
    QStringList dados;
    int eventos = 0;
    TExportaArquivo e = exportador();
    e.setAoProcessarTabelas([&](const TProcessoRegistro &p) { tabelas << QStringLiteral("%1 %2").arg(p.percentual).arg(p.texto); });
    e.setAoProcessarDados([&](const TProcessoRegistro &p) { dados << QStringLiteral("%1 %2").arg(p.percentual).arg(p.texto); });
    e.setProcessarEventos([&] { ++eventos; });
    ASSERT_TRUE(e.Exportar({kOperadora}));
    EXPECT_EQ(tabelas, (QStringList{QStringLiteral("50 Processando tabela 1 de 2"), QStringLiteral("100 Processando tabela 2 de 2")}));
    // Data progress is reported every 100 rows: 100/250 is 40 and 200/250 is 80. Each entity also
    // ends with a final report, so the empty entity reports "0 de 0" at 100.
    EXPECT_EQ(dados, (QStringList{QStringLiteral("40 Processando registro 100 de 250"),
                                  QStringLiteral("80 Processando registro 200 de 250"),
                                  QStringLiteral("100 Processando registro 250 de 250"),
                                  QStringLiteral("100 Processando registro 0 de 0")}));
    EXPECT_GE(eventos, 2 + 2); // every 100 rows and every entity (and per deciphered block)
    // 252 is the 250 records plus the header and total lines.
    EXPECT_TRUE(ler(saida).endsWith("9|TOTAL|252\r\n"));
}

} // namespace
