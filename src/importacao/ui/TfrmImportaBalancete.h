#pragma once

#include "importacao/ImportacaoBalancete.h"

#include <QDialog>
#include <QSqlDatabase>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kelpa {

// "Importar Balancete": the user picks the file (ECD or CSV) and the quarter, sees what
// each line of Quadros 11, 12 and 13 would get beside what it holds, the accounts
// that go into no line and the checks, may send an account or a code prefix to a
// line, and writes with "Importar". "Cancelar" writes nothing.
class TfrmImportaBalancete : public QDialog
{
    Q_OBJECT

public:
    TfrmImportaBalancete(QSqlDatabase db, QString codOper, QWidget *parent = nullptr);
    ~TfrmImportaBalancete() override;

    // For the tests and for a caller that already knows them.
    void definirArquivo(const QString &arquivo);
    void definirTrimestre(const QDate &trimestre);

    QLineEdit *edtArquivo() const { return m_arquivo; }
    QComboBox *cmbFormato() const { return m_formato; }
    QComboBox *cmbTrimestre() const { return m_trimestre; }
    QPushButton *btnVisualizar() const { return m_visualizar; }
    QPushButton *btnImportar() const { return m_importar; }
    QPushButton *btnCancelar() const { return m_cancelar; }
    QPushButton *btnAssociar() const { return m_associar; }
    QComboBox *cmbLinhaDestino() const { return m_destino; }
    QCheckBox *chkPrefixo() const { return m_prefixo; }
    QLineEdit *edtOrigem() const { return m_origem; }
    QTableWidget *grdLinhas() const { return m_linhas; }
    QTableWidget *grdSemLinha() const { return m_semLinha; }
    QLabel *lblVerificacoes() const { return m_verificacoes; }
    QGroupBox *grpCsv() const { return m_grupoCsv; }

    void btnVisualizarClick();
    void btnImportarClick();
    void btnAssociarClick();

private:
    void montar();
    void procurarArquivo();
    void arquivoEscolhido();
    void mostrarCsv();
    OpcoesCsv opcoesCsv() const;
    void mostrarOpcoesCsv(const OpcoesCsv &o);
    bool ler();
    void mostrarPrevia();

    QSqlDatabase m_db;
    QString m_codOper;
    std::unique_ptr<ImportacaoBalancete> m_importacao;
    PreviaImportacao m_previa;
    MapaContas m_mapa; // the map as the user leaves it, carried from preview to preview

    QLineEdit *m_arquivo = nullptr;
    QComboBox *m_formato = nullptr;
    QComboBox *m_trimestre = nullptr;
    QGroupBox *m_grupoCsv = nullptr;
    QComboBox *m_separador = nullptr;
    QComboBox *m_decimal = nullptr;
    QCheckBox *m_cabecalho = nullptr;
    QComboBox *m_codificacao = nullptr;
    QSpinBox *m_colCodigo = nullptr;
    QSpinBox *m_colDescricao = nullptr;
    QSpinBox *m_colSaldo = nullptr;
    QSpinBox *m_colDebito = nullptr;
    QSpinBox *m_colCredito = nullptr;
    QSpinBox *m_colIndicador = nullptr;
    QPlainTextEdit *m_amostra = nullptr;
    QPushButton *m_visualizar = nullptr;
    QTableWidget *m_linhas = nullptr;
    QTableWidget *m_semLinha = nullptr;
    QLineEdit *m_origem = nullptr;
    QCheckBox *m_prefixo = nullptr;
    QComboBox *m_destino = nullptr;
    QPushButton *m_associar = nullptr;
    QLabel *m_verificacoes = nullptr;
    QPushButton *m_importar = nullptr;
    QPushButton *m_cancelar = nullptr;
};

} // namespace kelpa
