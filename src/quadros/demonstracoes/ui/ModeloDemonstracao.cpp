/*
 * Shows a DemonstracaoContabil's accounts as code, description and amount. Only the amount column
 * is editable, and only where the statement allows it for the current quarter and edit mode.
 * setData hands a typed amount to the statement and repaints every row it reports as changed.
 * While the user types, previa keeps in m_previa the amounts that accepting the text would give,
 * shown in italics, until setData or encerrarPrevia clears them.
 */
#include "ModeloDemonstracao.h"

#include "app/banco/ErroBanco.h"
#include "plataforma/Erro.h"
#include "quadros/base/ui/DelegadoGrade.h"

#include <QColor>
#include <QSet>

namespace kelpa {

ModeloDemonstracao::ModeloDemonstracao(QObject *parent)
    : ModeloValores(parent)
{
}

void ModeloDemonstracao::setDemonstracao(DemonstracaoContabil *demonstracao)
{
    beginResetModel();
    m_demonstracao = demonstracao;
    // A new statement drops any preview left from the previous one.
    m_previa.clear();
    m_linhaEmEdicao = -1;
    endResetModel();
}

void ModeloDemonstracao::setEdicao(bool ultimoTrimestre, bool modoEdicao)
{
    m_ultimoTrimestre = ultimoTrimestre;
    m_modoEdicao = modoEdicao;
    atualizarTudo();
}

int ModeloDemonstracao::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() || !m_demonstracao ? 0 : static_cast<int>(m_demonstracao->contas().size());
}

int ModeloDemonstracao::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloDemonstracao::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || !checkIndex(indice) || !m_demonstracao)
        return {};
    const int linha = indice.row();
    const ContaDemonstracao &conta = m_demonstracao->contas().at(linha);
    const bool valor = indice.column() == Valor;
    // Preview amounts show only in the value column, and never on the row being edited, since that
    // cell shows the editor.
    const bool emPrevia = valor && m_previa.contains(linha) && linha != m_linhaEmEdicao;
    switch (papel) {
    case Qt::DisplayRole:
        if (indice.column() == Codigo)
            return conta.codigoExibido();
        if (!valor)
            return conta.descricaoRecuada();
        // Text refused after a conflict replaces the amount, both on screen and in the editor.
        if (const auto recusado = valor ? textoRecusado(indice) : std::nullopt)
            return *recusado;
        return emPrevia ? m_previa.value(linha).texto() : m_demonstracao->textoValor(linha);
    case Qt::EditRole:
        if (const auto recusado = valor ? textoRecusado(indice) : std::nullopt)
            return *recusado;
        return valor ? m_demonstracao->textoParaEdicao(linha) : data(indice, Qt::DisplayRole);
    case Qt::ToolTipRole:
        if (!valor && !conta.dica.trimmed().isEmpty())
            return textoDica(conta.dica);
        return {};
    case Qt::FontRole:
        // Bold comes from the statement; italic marks a preview amount.
        if (emPrevia || m_demonstracao->emNegrito(linha)) {
            QFont f;
            f.setBold(m_demonstracao->emNegrito(linha));
            f.setItalic(emPrevia);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        // A previewed deduction turns red only when its amount is not zero; otherwise the
        // statement decides which amounts are red.
        if (emPrevia && conta.editavel() && conta.deducao() && !m_previa.value(linha).zero())
            return QColor(Qt::red);
        if (valor && !emPrevia && m_demonstracao->emVermelho(linha))
            return QColor(Qt::red);
        return {};
    case Qt::TextAlignmentRole:
        return valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case DelegadoGrade::PapelEstadoTransmissao:
        return conta.estadoTransmissao;
    default:
        return {};
    }
}

Qt::ItemFlags ModeloDemonstracao::flags(const QModelIndex &indice) const
{
    if (!indice.isValid() || !checkIndex(indice) || !m_demonstracao)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (indice.column() == Valor && m_demonstracao->editavelNaGrade(indice.row(), m_ultimoTrimestre, m_modoEdicao))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloDemonstracao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case Codigo:
        return QStringLiteral("Conta");
    case Descricao:
        return QStringLiteral("Descrição");
    // Every section past Descricao gets the amount column's title.
    default:
        return QStringLiteral("Valor (R$)");
    }
}

bool ModeloDemonstracao::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (papel != Qt::EditRole || !indice.isValid() || !checkIndex(indice) || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    QList<int> mudaram;
    try {
        // digitar returns the rows whose amounts changed along with this one.
        mudaram = m_demonstracao->digitar(indice.row(), valor.toString());
    } catch (const ErroConflito &e) {
        // Nothing was written, but what the user typed stays on screen until the
        // quadro is read again.
        guardarRecusado(indice, valor.toString());
        emit conflito(e.mensagem(), e.detalhe());
        return false;
    } catch (const ErroBanco &e) {
        emit falhou(e.textoCompleto());
        return false;
    }
    esquecerRecusado(indice);
    encerrarPrevia();
    mudaram.append(indice.row()); // the cell shows the amount as accepted, even when unchanged
    avisarLinhas(mudaram);
    if (m_demonstracao->alterado())
        emit alterado();
    return true;
}

void ModeloDemonstracao::avisarLinhas(const QList<int> &linhas)
{
    // The set drops repeated rows, so [3, 5, 3] repaints rows 3 and 5 once each, across all
    // columns.
    for (int linha : QSet<int>(linhas.cbegin(), linhas.cend()))
        emit dataChanged(index(linha, 0), index(linha, Colunas - 1));
}

QString ModeloDemonstracao::previa(const QModelIndex &indice, const QString &texto)
{
    if (!m_demonstracao || !(flags(indice) & Qt::ItemIsEditable))
        return {};
    // Rows in the old preview are repainted too, so that those missing from the new one lose their
    // italics.
    const QList<int> antes = m_previa.keys();
    m_linhaEmEdicao = indice.row();
    // The statement itself says what accepting the amount would change.
    m_previa = m_demonstracao->previaDigitada(indice.row(), texto);
    QList<int> avisar = antes + m_previa.keys();
    // The row being edited is left out, because its editor covers the cell.
    avisar.removeAll(m_linhaEmEdicao);
    avisarLinhas(avisar);
    // This model never refuses typed text, so the error it returns is always empty.
    return {};
}

void ModeloDemonstracao::encerrarPrevia()
{
    if (m_previa.isEmpty() && m_linhaEmEdicao < 0)
        return;
    QList<int> avisar = m_previa.keys();
    m_previa.clear();
    m_linhaEmEdicao = -1;
    avisar.removeAll(-1);
    avisarLinhas(avisar);
}

} // namespace kelpa
