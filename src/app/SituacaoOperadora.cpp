/*
 * Keeps each operator's progress toward a submission in the SITUACAOENVIO table and turns it into
 * the start page's summary. Constructing the object runs CREATE TABLE IF NOT EXISTS each time. ler
 * puts together the quarter count from QUADRORECEITASDESPESASUF, the stored record, and a live
 * count of blocking findings. The three registrar methods each write only their own columns
 * through gravar. proximoPasso turns a summary into the sentence that tells the user what to do
 * next.
 */
#include "SituacaoOperadora.h"

#include "BloqueioEnvio.h"

#include "banco/Consulta.h"
#include "banco/Transacao.h"

namespace kelpa {

SituacaoOperadora::SituacaoOperadora(const QSqlDatabase &db, QString codOper)
    : m_db(db)
    , m_codOper(std::move(codOper))
{
    // The record is the program's own, never part of the submission or of a version's
    // schema: it comes with its first use, in any database and on any engine.
    Consulta(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS SITUACAOENVIO (CD_OPER TEXT, DT_ULTM_VLDC DATE, "
                                  "QT_ERRO_VLDC INTEGER, QT_AVSO_VLDC INTEGER, DT_ULTM_GERC DATE, DE_ARQV_GERC TEXT, "
                                  "DT_ULTM_TRAM DATE, DE_PROT_TRAM TEXT)"))
        .executar();
}

SituacaoEnvio SituacaoOperadora::ler() const
{
    SituacaoEnvio s;
    // The aggregate returns one row even when nothing is stored: a count of 0 and NULL dates,
    // which become invalid QDates.
    Consulta trimestres(m_db, QStringLiteral("SELECT COUNT(DISTINCT DT_INIC_VIGN) AS QUANTOS, MIN(DT_INIC_VIGN) AS PRIMEIRO, "
                                             "MAX(DT_INIC_VIGN) AS ULTIMO "
                                             "FROM QUADRORECEITASDESPESASUF WHERE CD_OPER = :CDOPER"));
    trimestres.bind(QStringLiteral(":CDOPER"), m_codOper);
    if (trimestres.primeira()) {
        s.trimestres = static_cast<int>(trimestres.inteiro(QStringLiteral("QUANTOS")));
        s.primeiroTrimestre = trimestres.data(QStringLiteral("PRIMEIRO"));
        s.ultimoTrimestre = trimestres.data(QStringLiteral("ULTIMO"));
    }
    Consulta q(m_db, QStringLiteral("SELECT DT_ULTM_VLDC, QT_ERRO_VLDC, QT_AVSO_VLDC, DT_ULTM_GERC, DE_ARQV_GERC, "
                                    "DT_ULTM_TRAM, DE_PROT_TRAM FROM SITUACAOENVIO WHERE CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper);
    // Without a record the fields keep their defaults of null dates, zeros and empty strings.
    if (q.primeira()) {
        s.ultimaValidacao = q.data(QStringLiteral("DT_ULTM_VLDC"));
        s.errosValidacao = static_cast<int>(q.inteiro(QStringLiteral("QT_ERRO_VLDC")));
        s.avisosValidacao = static_cast<int>(q.inteiro(QStringLiteral("QT_AVSO_VLDC")));
        s.ultimaGeracao = q.data(QStringLiteral("DT_ULTM_GERC"));
        s.arquivoGerado = q.texto(QStringLiteral("DE_ARQV_GERC"));
        s.ultimaTransmissao = q.data(QStringLiteral("DT_ULTM_TRAM"));
        s.protocolo = q.texto(QStringLiteral("DE_PROT_TRAM"));
    }
    // This count is taken now, so it can differ from errosValidacao, which was stored at the last
    // validation.
    s.errosAtuais = errosImpeditivos();
    return s;
}

int SituacaoOperadora::errosImpeditivos() const
{
    // The same reading as the sending gate: a period that is not a number counts as 0.
    Consulta q(m_db, QStringLiteral("SELECT DE_PERI FROM VALIDACAO WHERE CD_OPER = :CDOPER AND TP_VLDC IN ('1','2')"));
    q.bind(QStringLiteral(":CDOPER"), m_codOper);
    q.executar();
    // Same query and predicate as ServicosOperadora::transmissaoPermitida, so a count of 0 here
    // matches an open gate there.
    int erros = 0;
    while (q.proxima())
        if (BloqueioEnvio::dePeriBloqueia(q.valor(0).toString()))
            ++erros;
    return erros;
}

void SituacaoOperadora::gravar(const QString &colunas, const QList<QPair<QString, QVariant>> &valores)
{
    // The existence check, the insert and the update run inside one transaction, confirmed only
    // after the update.
    Transacao transacao(m_db);
    Consulta existe(m_db, QStringLiteral("SELECT 1 FROM SITUACAOENVIO WHERE CD_OPER = :CDOPER"));
    existe.bind(QStringLiteral(":CDOPER"), m_codOper);
    // The first write creates a row holding only CD_OPER, so the UPDATE below always finds a row.
    // Every other column starts NULL until its registrar writes it.
    if (!existe.primeira()) {
        Consulta insere(m_db, QStringLiteral("INSERT INTO SITUACAOENVIO (CD_OPER) VALUES (:CDOPER)"));
        insere.bind(QStringLiteral(":CDOPER"), m_codOper).executar();
    }
    // colunas is an SQL fragment from the registrar methods, spliced into the statement. Its
    // placeholders must match the names in valores.
    Consulta atualiza(m_db, QStringLiteral("UPDATE SITUACAOENVIO SET %1 WHERE CD_OPER = :CDOPER").arg(colunas));
    for (const auto &[nome, valor] : valores) {
        // A QVariant holding a QDate goes through the QDate overload of bind; any other type is
        // bound as the QVariant itself.
        if (valor.typeId() == QMetaType::QDate)
            atualiza.bind(nome, valor.toDate());
        else
            atualiza.bind(nome, valor);
    }
    atualiza.bind(QStringLiteral(":CDOPER"), m_codOper).executar();
    transacao.confirmar();
}

void SituacaoOperadora::registrarValidacao(const QDate &data, int erros, int avisos)
{
    gravar(QStringLiteral("DT_ULTM_VLDC = :DATA, QT_ERRO_VLDC = :ERROS, QT_AVSO_VLDC = :AVISOS"),
           {{QStringLiteral(":DATA"), data}, {QStringLiteral(":ERROS"), erros}, {QStringLiteral(":AVISOS"), avisos}});
}

void SituacaoOperadora::registrarGeracao(const QDate &data, const QString &arquivo)
{
    // The path is cut to its first 255 characters before it is stored.
    gravar(QStringLiteral("DT_ULTM_GERC = :DATA, DE_ARQV_GERC = :ARQUIVO"),
           {{QStringLiteral(":DATA"), data}, {QStringLiteral(":ARQUIVO"), arquivo.left(255)}});
}

void SituacaoOperadora::registrarTransmissao(const QDate &data, const QString &protocolo)
{
    // The protocol is cut to its first 100 characters before it is stored.
    gravar(QStringLiteral("DT_ULTM_TRAM = :DATA, DE_PROT_TRAM = :PROTOCOLO"),
           {{QStringLiteral(":DATA"), data}, {QStringLiteral(":PROTOCOLO"), protocolo.left(100)}});
}

QString SituacaoOperadora::proximoPasso(const SituacaoEnvio &s)
{
    // The tests run in order of the workflow, and the first one that fails picks the sentence. An
    // operator with no quarters gets the fill-in hint even when it has errors.
    if (s.trimestres == 0)
        return QStringLiteral("Preencha o Quadro 1: Cadastro e inclua o primeiro trimestre nos quadros de Receitas e Despesas.");
    if (s.errosAtuais > 0)
        return QStringLiteral("Corrija os erros apontados: abra a Validação e dê dois cliques em cada erro para ir ao quadro.");
    if (!s.ultimaValidacao.isValid())
        return QStringLiteral("Valide os dados (Conclusão > Validar os dados, F9).");
    // A null QDate orders before any valid one, so qMax picks whichever date is set. Example:
    // validated on 10 March, file generated on 5 March, never transmitted: the send date is 5
    // March, which is before the validation, so the user is told to send.
    const QDate envio = qMax(s.ultimaGeracao, s.ultimaTransmissao);
    if (!envio.isValid() || envio < s.ultimaValidacao)
        return QStringLiteral("Os dados estão validados: transmita pela Internet ou gere o disquete.");
    return QStringLiteral("Envio realizado. Ao alterar algum quadro, valide e envie novamente.");
}

} // namespace kelpa
