/*
 * A paged quadro with two pages of ModeloIdadeSaldo grids, assets first and liabilities second.
 * Each grid gets a grouped horizontal header and an age-band vertical header, is filled column by
 * column and has no scroll bars. aplicarRotulos reapplies the captions that depend on the state's
 * operadoraDePlanos flag. It runs at construction and again for each quarter loaded. Loading or
 * adding a quarter also moves the state's validity date.
 */
#include "TFrameDistrIdadeSaldo.h"

#include "CabecalhoAgrupado.h"
#include "CabecalhoFaixasIdade.h"
#include "GradeValores.h"

#include "quadros/demonstracoes/IdadeSaldo.h"

#include <QHeaderView>

namespace kelpa {

TFrameDistrIdadeSaldo::TFrameDistrIdadeSaldo(ContextoQuadro &contexto, QWidget *parent)
    : TfraQuadroEmPaginasDe(contexto, QStringLiteral("pgcIdadeSaldo"), parent)
{
    setObjectName(QStringLiteral("FrameDistrIdadeSaldo"));
    setTitulo(IdadeSaldo::Titulo);

    const bool operadoraDePlanos = contexto.estado.operadoraDePlanos();
    const QStringList nomes{QStringLiteral("CONTAS DE ATIVO"), QStringLiteral("CONTAS DE PASSIVO")};
    for (int pagina = 0; pagina < nomes.size(); ++pagina) {
        // Page 0 builds the asset model (ativo true) and page 1 builds the liability model.
        auto *modelo = new ModeloIdadeSaldo(pagina == 0, operadoraDePlanos, this);
        GradeValores *grade = novaPagina(nomes.at(pagina), modelo);
        grade->setObjectName(QStringLiteral("grdIdadeSaldo%1").arg(pagina));
        auto *cabecalho = new CabecalhoAgrupado(grade);
        grade->setHorizontalHeader(cabecalho);
        grade->setVerticalHeader(new CabecalhoFaixasIdade(grade));
        grade->setModel(modelo);
        grade->setOrdem(GradeValores::Ordem::ColunaPorColuna);
        cabecalho->setSectionResizeMode(QHeaderView::Stretch);
        grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Only the asset page's header is kept, because only it carries a group caption.
        if (pagina == 0)
            m_cabecalhoAtivo = cabecalho;
    }
    concluiPaginas();
    // The main window widens its client area for this quadro; seven columns of
    // amounts in the millions need a little more than the 840 pixels of old.
    setMinimumSize(900, 470);
    aplicarRotulos();
}

void TFrameDistrIdadeSaldo::aplicarRotulos()
{
    const bool operadoraDePlanos = contexto().estado.operadoraDePlanos();
    // The cast relies on each page having been given a ModeloIdadeSaldo in the constructor.
    for (ModeloValores *m : modelos())
        static_cast<ModeloIdadeSaldo *>(m)->setOperadoraDePlanos(operadoraDePlanos);
    // The group caption over the first sections of the asset header also depends on the flag.
    m_cabecalhoAtivo->setGrupos({{0, 3, IdadeSaldo::tituloReceber(operadoraDePlanos), {}}});
}

void TFrameDistrIdadeSaldo::soltaDados(const QDate &trimestre)
{
    // Captions are refreshed before the base class loads the quarter, so the headers match the
    // current state when the figures arrive.
    aplicarRotulos();
    TfraQuadroEmPaginasDe::soltaDados(trimestre);
    contexto().estado.setDtVigencia(trimestre);
}

void TFrameDistrIdadeSaldo::IncluiPeriodoFrame()
{
    // The validity date moves only when the quarter was added.
    if (incluiTrimestre(false))
        contexto().estado.setDtVigencia(NovaData());
}

void TFrameDistrIdadeSaldo::AlteraPeriodoFrame()
{
    contexto().estado.setDtVigencia(periodoSelecionado());
}

} // namespace kelpa
