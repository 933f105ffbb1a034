/*
 * Maps dialog names to factories that build each dialog from the work state, the data connection
 * and a parent. The map lives in a function-local static, created on first use, so registrations
 * made from any start-up code find it ready. registrarDialogosPrograma fills in the program's own
 * dialogs. criar looks a name up and calls its factory.
 */
#include "RegistroDialogos.h"

#include "AjudaJanela.h"
#include "Avisos.h"
#include "DialogosOperadora.h"
#include "TfrmBackupRestore.h"
#include "TfrmCopiaBase.h"
#include "TfrmSelecionaDiretorio.h"

#include "app/DtConexao.h"
#include "app/EstadoTrabalho.h"
#include "plataforma/CaminhosPrograma.h"

namespace kelpa {

QMap<QString, RegistroDialogos::Fabrica> &RegistroDialogos::fabricas()
{
    // Built on the first call, whichever of registrar, nomes or criar makes it.
    static QMap<QString, Fabrica> mapa;
    return mapa;
}

void RegistroDialogos::registrar(const QString &nome, Fabrica fabrica)
{
    // A second registration under the same name replaces the first.
    fabricas().insert(nome, std::move(fabrica));
}

QStringList RegistroDialogos::nomes()
{
    // QMap keys, so the names come back in ascending order.
    return fabricas().keys();
}

QDialog *RegistroDialogos::criar(const QString &nome, EstadoTrabalho &estado, DtConexao &dados, QWidget *pai)
{
    const auto it = fabricas().constFind(nome);
    // An unknown name gives null and builds nothing.
    return it == fabricas().constEnd() ? nullptr : (*it)(estado, dados, pai);
}

void registrarDialogosPrograma()
{
    using R = RegistroDialogos;
    R::registrar(QStringLiteral("frmSelecionaOperadora"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmSelecionaOperadora(e, d, CaminhosPrograma::arquivoIni(), pai);
    });
    R::registrar(QStringLiteral("frmCadastroOperadora"),
                 [](EstadoTrabalho &, DtConexao &d, QWidget *pai) { return new TfrmCadastroOperadora(d.db(), pai); });
    R::registrar(QStringLiteral("frmListaOperadora"),
                 [](EstadoTrabalho &, DtConexao &d, QWidget *pai) { return new TfrmListaOperadora(d.db(), pai); });
    // One class under two names, which differ only in the Modo passed.
    R::registrar(QStringLiteral("frmBackupRestore.Gerar"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmBackupRestore(TfrmBackupRestore::Modo::Gerar, e, d, CaminhosPrograma::arquivoIni(), pai);
    });
    R::registrar(QStringLiteral("frmBackupRestore.Recuperar"), [](EstadoTrabalho &e, DtConexao &d, QWidget *pai) {
        return new TfrmBackupRestore(TfrmBackupRestore::Modo::Recuperar, e, d, CaminhosPrograma::arquivoIni(), pai);
    });
    R::registrar(QStringLiteral("frmCopiaBase"),
                 [](EstadoTrabalho &, DtConexao &d, QWidget *pai) { return new TfrmCopiaBase(d, pai); });
    R::registrar(QStringLiteral("frmSelecionaDiretorio"), [](EstadoTrabalho &e, DtConexao &, QWidget *pai) {
        return new TfrmSelecionaDiretorio(e, CaminhosPrograma::arquivoIni(), pai);
    });
    R::registrar(QStringLiteral("frmAvisoPreenchimento"), [](EstadoTrabalho &, DtConexao &, QWidget *pai) {
        // Built with a fixed two-item list.
        return new TfrmAvisoPreenchimento({QStringLiteral(">> Nome"), QStringLiteral(">> CPF")}, pai);
    });
    // Built with an empty list.
    R::registrar(QStringLiteral("frmAvisoUsuario"), [](EstadoTrabalho &, DtConexao &, QWidget *pai) { return new TfrmAvisoUsuario({}, pai); });
    R::registrar(QStringLiteral("FrmSobre_Kelpa"), [](EstadoTrabalho &, DtConexao &, QWidget *pai) { return new TFrmSobre_Kelpa(pai); });
    R::registrar(QStringLiteral("AjudaJanela"), [](EstadoTrabalho &, DtConexao &, QWidget *pai) { return new AjudaJanela(pai); });
}

} // namespace kelpa
