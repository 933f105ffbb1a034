/*
 * Shows one page of the age-of-balance quadro: rows are the age bands plus a total row, and
 * columns are IdadeSaldo columns chosen per page, with an extra computed total column on the asset
 * page. m_colunas maps each view column to an IdadeSaldo column index or to ColunaTotal. codigoDa
 * turns a cell into its line code, empty for any total cell. previa applies the typed text to a
 * full copy of the IdadeSaldo held in m_previa, so totals show in italics what they will become.
 * setData writes to the real figures, and encerrarPrevia or setDados drop the copy.
 */
#include "ModeloIdadeSaldo.h"

#include <QColor>

namespace kelpa {

ModeloIdadeSaldo::ModeloIdadeSaldo(bool ativo, bool operadoraDePlanos, QObject *parent)
    : ModeloValores(parent)
    , m_ativo(ativo)
    , m_operadoraDePlanos(operadoraDePlanos)
{
    // The asset page shows IdadeSaldo columns 0 to 2, then the total column, then 3 to 5. The
    // liability page shows columns 6 to 9 and has no total column.
    if (ativo)
        m_colunas = {0, 1, 2, ColunaTotal, 3, 4, 5};
    else
        m_colunas = {6, 7, 8, 9};
}

QStringList ModeloIdadeSaldo::rotulosFaixas()
{
    // The overdue ages are read with the side captions "D  I  A  S " / "V E N C I D O S "
    // that the row header draws beside them.
    return {QStringLiteral("a Vencer"), QStringLiteral("até 30"),    QStringLiteral("31 a 60"),  QStringLiteral("61 a 90"),
            QStringLiteral("91 a 120"), QStringLiteral("121 a 365"), QStringLiteral("+ de 365"), QStringLiteral("T O T A L")};
}

void ModeloIdadeSaldo::setDados(IdadeSaldo *idade)
{
    beginResetModel();
    m_idade = idade;
    // The preview and the cell being typed in belonged to the old figures, so both are cleared.
    m_previa.reset();
    m_emEdicao = QPersistentModelIndex();
    endResetModel();
}

void ModeloIdadeSaldo::setOperadoraDePlanos(bool operadoraDePlanos)
{
    m_operadoraDePlanos = operadoraDePlanos;
    // Only the heading of column 6 depends on this flag, but every heading is announced as
    // changed.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QModelIndex ModeloIdadeSaldo::indiceDoCodigo(const QString &codigo) const
{
    // Total columns are skipped because they have no codes. The scan returns the first cell whose
    // code matches, at its band row and view column.
    for (int c = 0; c < m_colunas.size(); ++c) {
        if (m_colunas.at(c) == ColunaTotal)
            continue;
        const IdadeSaldo::Coluna &coluna = IdadeSaldo::colunas().at(m_colunas.at(c));
        for (int f = 0; f < IdadeSaldo::Faixas; ++f)
            if (coluna.codigo(f) == codigo)
                return index(f, c);
    }
    return {};
}

int ModeloIdadeSaldo::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : IdadeSaldo::Faixas + 1;
}

int ModeloIdadeSaldo::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : static_cast<int>(m_colunas.size());
}

QString ModeloIdadeSaldo::codigoDa(const QModelIndex &indice) const
{
    const int coluna = m_colunas.at(indice.column());
    // An empty code marks a total cell, which data makes bold and flags keeps read-only.
    if (coluna == ColunaTotal || indice.row() == LinhaTotal)
        return {};
    return IdadeSaldo::colunas().at(coluna).codigo(indice.row());
}

Moeda ModeloIdadeSaldo::quantia(const IdadeSaldo &idade, int linha, int coluna) const
{
    const int c = m_colunas.at(coluna);
    // In the total column, the total row gives the grand total and any other row gives its band's
    // total. In an ordinary column, the total row gives that column's total.
    if (c == ColunaTotal)
        return linha == LinhaTotal ? idade.totalGeral() : idade.totalFaixa(linha);
    if (linha == LinhaTotal)
        return idade.totalColuna(c);
    return idade.valor(IdadeSaldo::colunas().at(c).codigo(linha));
}

QVariant ModeloIdadeSaldo::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || !checkIndex(indice))
        return {};
    if (!m_idade)
        return papel == Qt::TextAlignmentRole ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    const QString codigo = codigoDa(indice);
    const bool total = codigo.isEmpty();
    // The cell under the editor, tracked through a persistent index, never turns italic. Any other
    // cell does when its shown amount differs from the stored one.
    const bool emEdicao = m_emEdicao.isValid() && indice == QModelIndex(m_emEdicao);
    const Moeda valor = quantia(*exibido(), indice.row(), indice.column());
    const bool emPrevia = m_previa && !emEdicao && valor != quantia(*m_idade, indice.row(), indice.column());
    switch (papel) {
    case Qt::DisplayRole:
        return valor.texto();
    case Qt::EditRole:
        // The editor opens on the stored amount without grouping, not on the previewed one.
        return quantia(*m_idade, indice.row(), indice.column()).textoSemAgrupamento();
    case Qt::ToolTipRole: {
        // Total cells carry no hint.
        const LinhaIdadeSaldo *l = total ? nullptr : m_idade->linha(codigo);
        return l && !l->dica.trimmed().isEmpty() ? QVariant(textoDica(l->dica)) : QVariant();
    }
    case Qt::FontRole:
        if (total || emPrevia) {
            QFont f;
            f.setBold(total);
            f.setItalic(emPrevia);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags ModeloIdadeSaldo::flags(const QModelIndex &indice) const
{
    if (!indice.isValid() || !checkIndex(indice))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString codigo = codigoDa(indice);
    // Lines absent from the quarter's version are shown but never stored: not typed either.
    if (habilitado() && m_idade && !codigo.isEmpty() && m_idade->existeLinha(codigo))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloIdadeSaldo::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Vertical) {
        // Row labels come from rotulosFaixas up to LinhaTotal, and the total row's label is bold.
        if (papel == Qt::DisplayRole && secao >= 0 && secao <= LinhaTotal)
            return rotulosFaixas().at(secao);
        if (papel == Qt::FontRole && secao == LinhaTotal)
            return fonteTotal();
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    }
    if (secao < 0 || secao >= m_colunas.size())
        return {};
    if (papel == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    if (papel == Qt::FontRole && m_colunas.at(secao) == ColunaTotal)
        return fonteTotal();
    if (papel != Qt::DisplayRole)
        return {};
    switch (m_colunas.at(secao)) {
    case ColunaTotal:
        return QStringLiteral("T O T A L");
    case 0:
        return QStringLiteral("Planos\nIndividuais /\nFamiliares");
    case 1:
        return QStringLiteral("Planos\nColetivos\nPré-pagto");
    case 2:
        return QStringLiteral("Planos\nColetivos\nPós-pagto");
    case 3:
        return QStringLiteral("Taxa Adm. /\nParticipação\ndos Benef.");
    case 4:
        return QStringLiteral("Créditos\nde\nOperadoras");
    case 5:
        return QStringLiteral("Outros\nCréditos de\nOperações");
    case 6: {
        // Column 6's caption comes from IdadeSaldo::rotulosEventos for the current flag, with each
        // part trimmed and put on its own line.
        QStringList rotulos = IdadeSaldo::rotulosEventos(m_operadoraDePlanos);
        for (QString &r : rotulos)
            r = r.trimmed();
        return rotulos.join(u'\n');
    }
    case 7:
        return QStringLiteral("Débitos\ncom\nOperadoras");
    case 8:
        return QStringLiteral("Comercializ.\nSobre\nOperações");
    case 9:
        return QStringLiteral("Outros\nDébitos\nOperacionais");
    default:
        return {};
    }
}

bool ModeloIdadeSaldo::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    // Passing the flags check means m_idade is set and the cell has a code of a line the figures
    // contain.
    if (papel != Qt::EditRole || !indice.isValid() || !checkIndex(indice) || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    m_previa.reset();
    m_emEdicao = QPersistentModelIndex();
    QString mensagem;
    const bool aceito = m_idade->informar(codigoDa(indice), Moeda::lerDigitado(valor.toString()), &mensagem);
    atualizarTudo();
    emit alterado();
    // The call returns true even when the amount is refused. alterado comes first, then recusado
    // carries the message.
    if (!aceito)
        emit recusado(indice, mensagem);
    return true;
}

QString ModeloIdadeSaldo::previa(const QModelIndex &indice, const QString &texto)
{
    if (!m_idade || !(flags(indice) & Qt::ItemIsEditable))
        return {};
    // The whole IdadeSaldo is copied on each keystroke, so a preview reflects only the current
    // text. The message informar leaves is returned to the editor.
    IdadeSaldo copia = *m_idade;
    QString mensagem;
    copia.informar(codigoDa(indice), Moeda::lerDigitado(texto), &mensagem);
    m_previa = std::move(copia);
    m_emEdicao = indice;
    atualizarTudo();
    return mensagem;
}

void ModeloIdadeSaldo::encerrarPrevia()
{
    // Nothing is repainted when no preview was open.
    if (!m_previa)
        return;
    m_previa.reset();
    m_emEdicao = QPersistentModelIndex();
    atualizarTudo();
}

} // namespace kelpa
