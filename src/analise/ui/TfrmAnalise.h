#pragma once

#include "analise/ComparacaoTrimestres.h"
#include "analise/SeriesTrimestrais.h"

#include <QDialog>
#include <QSqlDatabase>
#include <functional>
#include <optional>

class QAbstractTableModel;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTabWidget;

class QChartView;

namespace kelpa {

class ModeloComparacao;
class ModeloSeries;

// "Análise": every stored quarter of the operator side by side for the main lines,
// as a table and a line chart, the indicators with their formulas, and the comparison
// of a quarter with the one before or with the same quarter a year before, the lines
// that change too much highlighted. A double-click on a compared line opens its
// quadro at that quarter.
class TfrmAnalise : public QDialog
{
    Q_OBJECT

public:
    // Opens quadro `numero` (the main window's number; `tipoConta` for the statements)
    // at `trimestre`, on the line `chave` when the quadro can show it.
    using AbreQuadroFn = std::function<void(int numero, const QString &tipoConta, const QDate &trimestre, const QString &chave)>;

    TfrmAnalise(QSqlDatabase db, QString codOper, QWidget *parent = nullptr);
    ~TfrmAnalise() override;

    void setAbreQuadro(AbreQuadroFn abre) { m_abreQuadro = std::move(abre); }

    const SeriesTrimestrais &series() const { return m_series; }
    const std::optional<ComparacaoTrimestres> &comparacao() const { return m_comparacao; }

    QTabWidget *abas() const { return m_abas; }
    QTableView *grdSeries() const { return m_grdSeries; }
    QTableView *grdIndicadores() const { return m_grdIndicadores; }
    QTableView *grdComparacao() const { return m_grdComparacao; }
    QListWidget *lstLinhas() const { return m_lstLinhas; }
    QChartView *grafico() const { return m_grafico; }
    QComboBox *cbxTrimestre() const { return m_cbxTrimestre; }
    QComboBox *cbxBase() const { return m_cbxBase; }
    QDoubleSpinBox *edtLimiar() const { return m_edtLimiar; }
    QLabel *lblResumo() const { return m_lblResumo; }

    // The chart as a picture: PNG, or SVG when the name ends in ".svg". False, after
    // telling the user, when it cannot be written.
    bool salvarGrafico(const QString &arquivo);
    // The quarters and indicators, or the comparison, as CSV.
    bool exportarCsv(const QString &arquivo, bool comparacao);
    // Opens the line of the comparison grid's row.
    void abrirLinha(int linha);

private:
    void montar();
    void carregar();
    void compararNovamente();
    void atualizarGrafico();
    void btnImprimirClick();
    void btnExportarClick();
    void btnSalvarGraficoClick();

    QSqlDatabase m_db;
    QString m_codOper;
    AbreQuadroFn m_abreQuadro;
    SeriesTrimestrais m_series;
    std::optional<ComparacaoTrimestres> m_comparacao;

    QTabWidget *m_abas = nullptr;
    QTableView *m_grdSeries = nullptr;
    QTableView *m_grdIndicadores = nullptr;
    QTableView *m_grdComparacao = nullptr;
    QListWidget *m_lstLinhas = nullptr;
    QChartView *m_grafico = nullptr;
    QComboBox *m_cbxTrimestre = nullptr;
    QComboBox *m_cbxBase = nullptr;
    QDoubleSpinBox *m_edtLimiar = nullptr;
    QLabel *m_lblResumo = nullptr;
    QLabel *m_lblFormulas = nullptr;
    ModeloSeries *m_modeloSeries = nullptr;
    ModeloSeries *m_modeloIndicadores = nullptr;
    ModeloComparacao *m_modeloComparacao = nullptr;
};

} // namespace kelpa
