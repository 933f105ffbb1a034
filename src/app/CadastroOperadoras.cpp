/*
 * Keeps the operators known to this installation, reading PESSOAS, OPERADORAS and the official
 * list LISTAOPERADORAS through the database the object was built with. Registering and selecting
 * share one path: oficial() fetches the official row, dataInicial() sets the floor date, and
 * garantirDadosPessoa() writes the details row inside a Transacao. Those writes stay in the
 * transaction until confirmar() is reached.
 */
#include "CadastroOperadoras.h"

#include "Utilitarios.h"

#include "app/banco/Consulta.h"
#include "app/banco/ErroBanco.h"
#include "app/banco/Transacao.h"

namespace kelpa {

CadastroOperadoras::CadastroOperadoras(const QSqlDatabase &db)
    : m_db(db)
{
}

std::optional<CadastroOperadoras::OperadoraRegistrada> CadastroOperadoras::identificacao(const QString &codigo) const
{
    Consulta pessoa(m_db, QStringLiteral("SELECT NM_PSOA, CD_CPF_CNPJ FROM PESSOAS "
                                         "WHERE CD_OPER = :CDOPER AND ID_PSOA = 0"));
    pessoa.bind(QStringLiteral(":CDOPER"), codigo);
    // The stored person row wins; the official list is asked only when this installation has no
    // such row.
    if (pessoa.primeira())
        return OperadoraRegistrada{codigo, pessoa.texto(QStringLiteral("NM_PSOA")), pessoa.texto(QStringLiteral("CD_CPF_CNPJ"))};
    // The newest entry of the official list: one row, whatever the list holds.
    Consulta lista(m_db, QStringLiteral("SELECT NM_PSOA, CD_CPF_CNPJ FROM LISTAOPERADORAS WHERE CD_OPER = :CDOPER "
                                        "ORDER BY DT_INIC_VIGN DESC LIMIT 1"));
    lista.bind(QStringLiteral(":CDOPER"), codigo);
    if (lista.primeira())
        return OperadoraRegistrada{codigo, lista.texto(QStringLiteral("NM_PSOA")), lista.texto(QStringLiteral("CD_CPF_CNPJ"))};
    return std::nullopt;
}

QList<CadastroOperadoras::ItemLista> CadastroOperadoras::listaOperadoras() const
{
    // In SQL, text joined with NULL gives NULL, so COALESCE keeps an operator without a name
    // listed as "code - " rather than with no text at all.
    Consulta q(m_db, QStringLiteral("SELECT CD_OPER, CD_OPER || ' - ' || COALESCE(NM_PSOA, '') AS DADOS FROM PESSOAS "
                                    "WHERE ID_PSOA = 0 AND TP_PSOA = 'J' ORDER BY NM_PSOA"));
    q.executar();
    QList<ItemLista> itens;
    while (q.proxima())
        itens.append({q.texto(QStringLiteral("CD_OPER")), q.texto(QStringLiteral("DADOS"))});
    return itens;
}

QList<CadastroOperadoras::OperadoraOficial> CadastroOperadoras::listaOficialNaoCadastradas(Ordem ordem) const
{
    // A column name cannot be bound as a parameter, so it is put into the SQL text by arg(). It
    // can only be one of these three fixed literals.
    const QString coluna = ordem == Ordem::Cnpj ? QStringLiteral("CD_CPF_CNPJ")
                           : ordem == Ordem::Nome ? QStringLiteral("NM_PSOA")
                                                  : QStringLiteral("CD_OPER");
    // The subquery drops NULL codes because NOT IN against a set holding a NULL matches no row,
    // which would empty the whole list. CD_OPER after the chosen column breaks ties between equal
    // names or CNPJs.
    Consulta q(m_db, QStringLiteral("SELECT CD_OPER, NM_PSOA, CD_CPF_CNPJ, DT_INIC_VIGN, NM_FANT FROM LISTAOPERADORAS "
                                    "WHERE CD_OPER NOT IN (SELECT CD_OPER FROM OPERADORAS WHERE CD_OPER IS NOT NULL) "
                                    "ORDER BY %1, CD_OPER").arg(coluna));
    q.executar();
    QList<OperadoraOficial> lista;
    while (q.proxima())
        lista.append({q.texto(QStringLiteral("CD_OPER")), q.texto(QStringLiteral("NM_PSOA")), q.texto(QStringLiteral("CD_CPF_CNPJ")),
                      q.data(QStringLiteral("DT_INIC_VIGN")), q.texto(QStringLiteral("NM_FANT"))});
    return lista;
}

std::optional<CadastroOperadoras::OperadoraOficial> CadastroOperadoras::oficial(const QString &codigo) const
{
    Consulta q(m_db, QStringLiteral("SELECT CD_OPER, NM_PSOA, CD_CPF_CNPJ, DT_INIC_VIGN, NM_FANT FROM LISTAOPERADORAS WHERE CD_OPER = :CDOPER"));
    q.bind(QStringLiteral(":CDOPER"), codigo);
    if (!q.primeira())
        return std::nullopt;
    return OperadoraOficial{q.texto(QStringLiteral("CD_OPER")), q.texto(QStringLiteral("NM_PSOA")), q.texto(QStringLiteral("CD_CPF_CNPJ")),
                            q.data(QStringLiteral("DT_INIC_VIGN")), q.texto(QStringLiteral("NM_FANT"))};
}

bool CadastroOperadoras::registrada(const QString &codigo) const
{
    // Only OPERADORAS counts here, unlike cadastrada(), which also accepts an operator's own
    // person row.
    Consulta q(m_db, QStringLiteral("SELECT CD_OPER FROM OPERADORAS WHERE CD_OPER = :Cd_Operadora"));
    q.bind(QStringLiteral(":Cd_Operadora"), codigo);
    return q.primeira();
}

QList<CadastroOperadoras::OperadoraRegistrada> CadastroOperadoras::operadorasRegistradas() const
{
    Consulta q(m_db, QStringLiteral("SELECT O.CD_OPER, P.NM_PSOA, P.CD_CPF_CNPJ FROM OPERADORAS O "
                                    "LEFT JOIN PESSOAS P ON P.CD_OPER = O.CD_OPER AND P.ID_PSOA = 0 "
                                    "ORDER BY O.CD_OPER"));
    q.executar();
    QList<OperadoraRegistrada> lista;
    while (q.proxima())
        lista.append({q.texto(QStringLiteral("CD_OPER")), q.texto(QStringLiteral("NM_PSOA")), q.texto(QStringLiteral("CD_CPF_CNPJ"))});
    return lista;
}

bool CadastroOperadoras::cadastrada(const QString &codigo) const
{
    // Both branches use the same :CDOPER. A row from either table is enough for primeira() to
    // return true.
    Consulta q(m_db, QStringLiteral("SELECT 1 FROM OPERADORAS WHERE CD_OPER = :CDOPER "
                                    "UNION SELECT 1 FROM PESSOAS WHERE CD_OPER = :CDOPER AND ID_PSOA = 0"));
    q.bind(QStringLiteral(":CDOPER"), codigo);
    return q.primeira();
}

QDate CadastroOperadoras::dataInicial(const QDate &inicioOficial, bool operadoraDePlanos)
{
    // For example, a plan operator with official start 1999-05-01 gets 2001-01-01, and an insurer
    // starting 2010-03-01 keeps 2010-03-01. An invalid start date takes the floor.
    const QDate piso = operadoraDePlanos ? QDate(2001, 1, 1) : QDate(2007, 1, 1);
    return !inicioOficial.isValid() || inicioOficial < piso ? piso : inicioOficial;
}

void CadastroOperadoras::garantirDadosPessoa(const OperadoraOficial &operadora, const QDate &data)
{
    // The check matches the exact date, so a details row at another date does not stop this
    // insert.
    Consulta existe(m_db, QStringLiteral("SELECT 1 FROM DADOSPESSOAS WHERE CD_OPER = :CDOPER AND ID_PSOA = 0 "
                                         "AND TP_PSOA = 'J' AND DT_INIC_VIGN = :DTVIGN"));
    existe.bind(QStringLiteral(":CDOPER"), operadora.codigo).bind(QStringLiteral(":DTVIGN"), data);
    if (existe.primeira())
        return;
    Consulta(m_db, QStringLiteral("INSERT INTO DADOSPESSOAS (CD_OPER, ID_PSOA, TP_PSOA, DT_INIC_VIGN, NM_PSOA, CD_CPF_CNPJ, LG_ALTR_TRAM) "
                                  "VALUES (:CDOPER, 0, 'J', :DTVIGN, :NMPSOA, :CDCNPJ, 'N')"))
        .bind(QStringLiteral(":CDOPER"), operadora.codigo)
        .bind(QStringLiteral(":DTVIGN"), data)
        .bind(QStringLiteral(":NMPSOA"), operadora.nome)
        .bind(QStringLiteral(":CDCNPJ"), operadora.cnpj)
        .executar();
}

CadastroOperadoras::ResultadoRegistro CadastroOperadoras::registrar(const QString &codigoEscolhido, const QString &confirmacao)
{
    // The checks run in this order. A code missing from the official list reports SemCodigo, the
    // same result as an empty code.
    if (codigoEscolhido.isEmpty())
        return ResultadoRegistro::SemCodigo;
    // The comparison is exact, so case or spaces that differ from the chosen code are refused.
    if (confirmacao != codigoEscolhido)
        return ResultadoRegistro::ConfirmacaoInvalida;
    if (registrada(codigoEscolhido))
        return ResultadoRegistro::JaCadastrada;
    const auto operadora = oficial(codigoEscolhido);
    if (!operadora)
        return ResultadoRegistro::SemCodigo;

    // The three inserts below run in this one transaction. An ErroBanco from any of them leaves
    // confirmar() unreached.
    Transacao transacao(m_db);
    Consulta(m_db, QStringLiteral("INSERT INTO OPERADORAS (CD_OPER) VALUES (:cdoper)"))
        .bind(QStringLiteral(":cdoper"), operadora->codigo)
        .executar();
    Consulta(m_db, QStringLiteral("INSERT INTO PESSOAS (CD_OPER, ID_PSOA, TP_PSOA, NM_PSOA, CD_CPF_CNPJ, LG_ALTR_TRAM, LG_ESTRANGEIRO) "
                                  "VALUES (:cdoper, 0, 'J', :nmpsoa, :cdcnpj, 'N', 'F')"))
        .bind(QStringLiteral(":cdoper"), operadora->codigo)
        .bind(QStringLiteral(":nmpsoa"), operadora->nome)
        .bind(QStringLiteral(":cdcnpj"), operadora->cnpj)
        .executar();
    // The floor depends on the operator being registered, not on the one currently open.
    garantirDadosPessoa(*operadora, dataInicial(operadora->inicio, EhOperadoraDePlanos(operadora->codigo)));
    transacao.confirmar();
    return ResultadoRegistro::Registrada;
}

QString CadastroOperadoras::mensagem(ResultadoRegistro resultado)
{
    switch (resultado) {
    // Success maps to empty text, so there is nothing to show. The return after the switch covers
    // a value outside the enum.
    case ResultadoRegistro::Registrada: return {};
    case ResultadoRegistro::SemCodigo: return QStringLiteral("Entre com o código da operadora!");
    case ResultadoRegistro::ConfirmacaoInvalida: return QStringLiteral("Confirmação da operadora inválida!");
    case ResultadoRegistro::JaCadastrada: return QStringLiteral("ATENÇÃO!!! Código da Operadora JÁ CADASTRADO...");
    }
    return {};
}

QDate CadastroOperadoras::selecionar(const QString &codigo)
{
    const auto operadora = oficial(codigo);
    // A code that is not on the official list writes nothing and returns a null date.
    if (!operadora)
        return {};
    // The same floor as the registration: an insurer's first period is 2007, and a row at
    // 2001 would be a period no quadro owns that still goes to the regulator.
    const QDate data = dataInicial(operadora->inicio, EhOperadoraDePlanos(operadora->codigo));
    Transacao transacao(m_db);
    garantirDadosPessoa(*operadora, data);
    transacao.confirmar();
    return data;
}

} // namespace kelpa
