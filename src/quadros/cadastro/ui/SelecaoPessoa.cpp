/*
 * Small modal helpers for choosing, creating or editing a person. `Escolhe` opens the person list
 * and returns the chosen item. `Cria` and `Edita` both go through `abrePessoa`, which configures a
 * `TfrmCadastroPessoa` for the given mode, type and disposição, then runs it. Every cancel, empty
 * list or missing number comes back as nullopt or false rather than an error.
 */
#include "SelecaoPessoa.h"

#include "TfrmCadastroPessoa.h"
#include "TfrmListaPessoa.h"

#include "app/ui/MensagemDlg.h"

#include <QTableWidget>

namespace kelpa::SelecaoPessoa {

namespace {

// Returns the dialog's result and, through `idPsoa`, the person's number.
int abrePessoa(QWidget *pai, const QSqlDatabase &db, const QString &codOper, int modo, int &idPsoa, int disposicao,
               CadastroPessoas::FiltroTipo filtro)
{
    // Only the legal-persons filter counts here; both `Ambas` and the physical-persons filter open
    // the dialog as physical, with type 0 preselected.
    const bool juridica = filtro == CadastroPessoas::FiltroTipo::Juridicas;
    TfrmCadastroPessoa dialogo(db, codOper, pai);
    dialogo.setWindowTitle(juridica ? QStringLiteral("Cadastro de Pessoas Jurídicas") : QStringLiteral("Cadastro de Pessoas Físicas"));
    dialogo.setModo(modo);
    dialogo.setIdPessoa(idPsoa);
    dialogo.setTipoPreSelecionado(juridica ? 1 : 0);
    dialogo.setDisposicao(disposicao);
    // `exec` blocks until the dialog closes. The number is read back afterwards, so in `Nova` mode
    // `idPsoa` carries whatever the dialog ended with.
    const int resultado = dialogo.exec();
    idPsoa = dialogo.idPessoa();
    return resultado;
}

} // namespace

std::optional<ItemPessoa> Escolhe(QWidget *pai, const QSqlDatabase &db, const QString &codOper, CadastroPessoas::FiltroTipo filtro,
                                  bool apenasAdministradores, const QString &mensagemListaVazia)
{
    TfrmListaPessoa lista(db, codOper, filtro, apenasAdministradores, false, pai);
    // The list fills itself when constructed. An empty list shows the caller's message and the
    // dialog is never opened.
    if (lista.grade()->rowCount() == 0) {
        MensagemDlg(mensagemListaVazia, TipoMensagem::Erro, BotaoMensagem::Ok, {}, {}, pai);
        return std::nullopt;
    }
    if (lista.exec() != QDialog::Accepted)
        return std::nullopt;
    // Even after acceptance `escolhida` may hold no item, and that nullopt passes straight to the
    // caller.
    return lista.escolhida();
}

std::optional<int> Cria(QWidget *pai, const QSqlDatabase &db, const QString &codOper, int disposicao, CadastroPessoas::FiltroTipo filtro)
{
    int idPsoa = 0;
    // An accepted dialog that leaves no positive number is treated like a cancel.
    if (abrePessoa(pai, db, codOper, TfrmCadastroPessoa::Nova, idPsoa, disposicao, filtro) != QDialog::Accepted || idPsoa <= 0)
        return std::nullopt;
    return idPsoa;
}

bool Edita(QWidget *pai, const QSqlDatabase &db, const QString &codOper, int idPsoa, int disposicao, CadastroPessoas::FiltroTipo filtro)
{
    // `idPsoa` is a copy here, so any number the dialog writes back is dropped; only acceptance is
    // reported.
    return abrePessoa(pai, db, codOper, TfrmCadastroPessoa::Edicao, idPsoa, disposicao, filtro) == QDialog::Accepted;
}

} // namespace kelpa::SelecaoPessoa
