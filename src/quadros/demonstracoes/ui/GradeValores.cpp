/*
 * A table view for entering amounts that moves cell by cell through the cells the model lets the
 * user edit. Its DelegadoValores asks to advance on Enter or Down and on Tab. avancar uses
 * proximaEditavel to find the next visible editable cell in m_ordem and opens it, and Tab moves
 * the focus past the grid when no such cell is left.
 */
#include "GradeValores.h"

#include "DelegadoValores.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kelpa {

GradeValores::GradeValores(QWidget *parent)
    : QTableView(parent)
{
    m_delegado = new DelegadoValores(this);
    setItemDelegate(m_delegado);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing on a selected cell start editing it at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                    | QAbstractItemView::SelectedClicked);
    // The view's own Tab handling is off; Tab inside an editor is taken by the delegate's filter,
    // and outside one it moves the focus away from the grid.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(m_delegado, &DelegadoValores::avancarPedido, this, [this] { avancar(); });
    connect(m_delegado, &DelegadoValores::tabulacaoPedida, this, [this] {
        if (!avancar())
            focusNextPrevChild(true);
    });
}

void GradeValores::confirmarEdicao()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QModelIndex GradeValores::proximaEditavel(const QModelIndex &de) const
{
    const QAbstractItemModel *m = model();
    if (!m || !de.isValid())
        return {};
    const int linhas = m->rowCount();
    const int colunas = m->columnCount();
    int linha = de.row();
    int coluna = de.column();
    // The walk never wraps back to the start and takes at most rows × columns steps. Column by
    // column in a 3-row grid, after row 2 of column 0 comes row 0 of column 1. Row by row in 2
    // columns, after column 1 of row 0 comes column 0 of row 1.
    for (int passos = 0; passos < linhas * colunas; ++passos) {
        if (m_ordem == Ordem::ColunaPorColuna) {
            if (++linha >= linhas) {
                linha = 0;
                if (++coluna >= colunas)
                    return {};
            }
        } else if (++coluna >= colunas) {
            coluna = 0;
            if (++linha >= linhas)
                return {};
        }
        if (isRowHidden(linha) || isColumnHidden(coluna))
            continue;
        const QModelIndex candidato = m->index(linha, coluna);
        if (candidato.flags() & Qt::ItemIsEditable)
            return candidato;
    }
    return {};
}

bool GradeValores::avancar()
{
    const QModelIndex proxima = proximaEditavel(currentIndex());
    if (!proxima.isValid())
        return false;
    setCurrentIndex(proxima);
    scrollTo(proxima);
    edit(proxima);
    return true;
}

void GradeValores::keyPressEvent(QKeyEvent *evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Ctrl+Enter, and Enter while editing, go to the base view unchanged.
    if (enter && state() != QAbstractItemView::EditingState && !(evento->modifiers() & Qt::ControlModifier)) {
        // On a cell the user can fill, Enter opens it; elsewhere it moves on.
        if (currentIndex().isValid() && (currentIndex().flags() & Qt::ItemIsEditable))
            edit(currentIndex());
        else
            avancar();
        evento->accept();
        return;
    }
    QTableView::keyPressEvent(evento);
}

} // namespace kelpa
