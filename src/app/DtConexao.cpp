/*
 * Holds the program's single database connection and the queries the windows share, and writes
 * what it learns into the shared EstadoTrabalho. Conecta drives the startup path: it opens the
 * store from the configured parameters and the kept server password, refuses another program's
 * database, refreshes and reads the operator's identity, runs the schema upgrade and then reads
 * the version. Every query goes through db(), which throws while nothing is open, so the other
 * methods work only after a successful Conecta.
 */
#include "DtConexao.h"

#include "ServicosOperadora.h"

#include "app/banco/DriverBanco.h"
#include "app/banco/ConexaoBanco.h"
#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"
#include "app/banco/VerificacaoBancoSqlite.h"
#include "esquema/AtualizacaoBase.h"
#include "esquema/Migracao.h"

#include <QtDebug>

namespace kelpa {

DtConexao::DtConexao(EstadoTrabalho &estado)
    : m_estado(estado)
{
}

DtConexao::~DtConexao() = default;

QSqlDatabase DtConexao::db() const
{
    // The method throws rather than handing out a default handle, so a query made with nothing
    // open fails with ErroBanco before reaching any driver.
    if (!m_conexao)
        throw ErroBanco(QStringLiteral("A base de dados não está aberta."));
    return m_conexao->db();
}

QString DtConexao::arquivoBanco() const
{
    return m_conexao ? m_conexao->arquivo() : QString();
}

QString DtConexao::descricaoBanco() const
{
    return m_conexao ? m_conexao->descricao() : QString();
}

bool DtConexao::bancoEmArquivo() const
{
    return !m_conexao || m_conexao->ehArquivo();
}

void DtConexao::desconectar()
{
    // Resetting an empty pointer does nothing, so calling this with nothing open is harmless.
    m_conexao.reset();
}

IdentidadeOperadora DtConexao::Conecta()
{
    // Closing first means that if abrirParametros throws, nothing is left open, not even the
    // previous store.
    desconectar();
    m_conexao = ConexaoBanco::abrirParametros(
        DriverBanco::parametrosDaBase(m_estado.configuracao().baseDados(), m_estado.diretorioBase()), m_senhaServidor);
    // The upgrade below would add KELPA's tables to whatever it found: never to the
    // database of another program.
    if (VerificacaoBancoSqlite::deOutroPrograma(m_conexao->db())) {
        // The description is copied before desconectar because it comes from the connection about
        // to be released.
        const QString descricao = m_conexao->descricao();
        desconectar();
        throw ErroBanco(QStringLiteral("%1 não é uma base de dados do KELPA; nada foi alterado nela.").arg(descricao));
    }

    const QString operadora = m_estado.configuracao().operadora();
    try {
        atualizarIdentidade(operadora);
    } catch (const ErroBanco &e) {
        // The refresh is a courtesy: a failure leaves the stored rows as they were.
        qWarning() << "Identidade da operadora não atualizada:" << e.textoCompleto();
    }
    // The read follows the refresh so the state gets the refreshed name; with an empty code or no
    // person 0 the identity is empty and setCodOper receives "".
    const IdentidadeOperadora identidade = lerOperadora(operadora);
    m_estado.setCodOper(identidade.codigo);
    m_estado.setNomeOperadora(identidade.nome);

    // The upgrade runs after the identity queries; its baseAtualizada flag stays in the state
    // until consumirBaseAtualizada takes it.
    const AtualizacaoBase::Resultado atualizacao = AtualizacaoBase::executar(db());
    m_estado.setBaseAtualizada(atualizacao.baseAtualizada);
    // Read last so the version stored reflects any upgrade just run.
    LeVersaoBase();
    return identidade;
}

IdentidadeOperadora DtConexao::lerOperadora(const QString &codigo) const
{
    IdentidadeOperadora identidade;
    // An empty code returns without touching the database, and the result then reports
    // encontrada() as false.
    if (codigo.isEmpty())
        return identidade;
    Consulta q(db(), QStringLiteral("SELECT CD_OPER, NM_PSOA, CD_CPF_CNPJ FROM PESSOAS "
                                    "WHERE ID_PSOA = 0 AND TP_PSOA = 'J' AND CD_OPER = :OPERADORA"));
    q.bind(QStringLiteral(":OPERADORA"), codigo);
    // Only the first matching row is used; no match leaves all three fields empty.
    if (q.primeira()) {
        identidade.codigo = q.texto(QStringLiteral("CD_OPER"));
        identidade.nome = q.texto(QStringLiteral("NM_PSOA"));
        identidade.cnpj = q.texto(QStringLiteral("CD_CPF_CNPJ"));
    }
    return identidade;
}

bool DtConexao::atualizarIdentidade(const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    Consulta lista(db(), QStringLiteral("SELECT NM_PSOA, CD_CPF_CNPJ FROM LISTAOPERADORAS WHERE CD_OPER = :CDOPER"));
    lista.bind(QStringLiteral(":CDOPER"), codigo);
    if (!lista.primeira())
        return false;
    const QString nome = lista.texto(QStringLiteral("NM_PSOA"));
    const QString cnpj = lista.texto(QStringLiteral("CD_CPF_CNPJ"));

    // Comparing with person 0 before opening a transaction avoids marking rows as changed when
    // nothing differs; an operator without person 0 gets no row created here.
    const IdentidadeOperadora atual = lerOperadora(codigo);
    if (!atual.encontrada() || (atual.nome == nome && atual.cnpj == cnpj))
        return false;

    // Only the rows that really differ are written, and a transmitted one is marked as
    // changed: the new name has to reach the regulator with the next submission.
    Transacao transacao(db());
    // The flag becomes 'A' for a row that was 'T' or 'A', and 'N' for anything else, including
    // NULL. COALESCE makes a NULL name count as "", so a NULL NM_PSOA with list name "X" differs
    // and is written.
    for (const QString &tabela : {QStringLiteral("PESSOAS"), QStringLiteral("DADOSPESSOAS")}) {
        Consulta atualiza(db(), QStringLiteral("UPDATE %1 SET NM_PSOA = :NOME, CD_CPF_CNPJ = :CNPJ, "
                                               "LG_ALTR_TRAM = CASE WHEN LG_ALTR_TRAM IN ('T', 'A') THEN 'A' ELSE 'N' END "
                                               "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 "
                                               "AND (COALESCE(NM_PSOA, '') <> :NOMEATUAL OR COALESCE(CD_CPF_CNPJ, '') <> :CNPJATUAL)")
                                    .arg(tabela));
        atualiza.bind(QStringLiteral(":NOME"), nome)
            .bind(QStringLiteral(":CNPJ"), cnpj)
            .bind(QStringLiteral(":CDOPER"), codigo)
            .bind(QStringLiteral(":NOMEATUAL"), nome)
            .bind(QStringLiteral(":CNPJATUAL"), cnpj)
            .executar();
    }
    // Reached only when the UPDATEs on both tables ran without throwing.
    transacao.confirmar();
    return true;
}

void DtConexao::LeVersaoBase()
{
    // A database with no registered version leaves both fields empty, yet the state is still set
    // and versaoBaseMudou still fires.
    VersaoKelpa versao;
    if (const auto registrada = Migracao::versaoRegistrada(db())) {
        versao.Versao = registrada->versao;
        versao.DataVersao = registrada->data;
    }
    m_estado.setVersaoBase(versao);
}

int DtConexao::ProximoSequencial(const QString &coluna, const QString &tabela) const
{
    const QSqlDatabase d = db();
    // Table and column go through DriverBanco::identificador because they are formatted into the
    // SQL, while operator and period are bound values; the driver's 64-bit result is narrowed to
    // int.
    return static_cast<int>(DriverBanco::de(d).proximoNumero(
        d, DriverBanco::identificador(tabela), DriverBanco::identificador(coluna), QStringLiteral("CD_OPER = :CDOPER AND DT_INIC_VIGN = :DTVIGN"),
        {{QStringLiteral(":CDOPER"), m_estado.codOper()}, {QStringLiteral(":DTVIGN"), m_estado.dtVigencia()}}));
}

bool DtConexao::PessoaSemVinculo(const QString &tabela, int idPessoa) const
{
    return PessoaSemVinculo(db(), m_estado.codOper(), tabela, idPessoa);
}

bool DtConexao::PessoaSemVinculo(const QSqlDatabase &db, const QString &codOper, const QString &tabela, int idPessoa)
{
    // The table name goes through identificador before being formatted into the text; LIMIT 1
    // because only existence matters.
    Consulta q(db, QStringLiteral("SELECT CD_OPER FROM %1 WHERE CD_OPER = :CD_OPER AND ID_PSOA = :ID_PSOA LIMIT 1")
                       .arg(DriverBanco::identificador(tabela)));
    q.bind(QStringLiteral(":CD_OPER"), codOper).bind(QStringLiteral(":ID_PSOA"), idPessoa);
    // No row found means no link, so the answer is true.
    return !q.primeira();
}

QDate DtConexao::UltimaDataReceitas() const
{
    Consulta q(db(), QStringLiteral("SELECT MAX(DT_INIC_VIGN) AS MaxDateVngc FROM QUADRORECEITASDESPESASUF"));
    // MAX yields one row even on an empty table, holding NULL in that case.
    return q.primeira() ? q.data(QStringLiteral("MaxDateVngc")) : QDate();
}

bool DtConexao::PlanoContas2007Invalido(const QString &codigoOperadora, const QDate &referencia) const
{
    return ServicosOperadora::PlanoContas2007Invalido(db(), codigoOperadora, referencia);
}

} // namespace kelpa
