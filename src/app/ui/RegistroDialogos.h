#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace kelpa {

class DtConexao;
class EstadoTrabalho;

// Every dialog the program can open, by name, made as the window that opens it makes
// it (on the current operator and period). Each library of windows registers its
// dialogs once at start, beside its quadros, so that whatever looks over all the
// program's windows (their keys, their tab order) needs to know none of them.
class RegistroDialogos
{
public:
    using Fabrica = std::function<QDialog *(EstadoTrabalho &estado, DtConexao &dados, QWidget *pai)>;

    static void registrar(const QString &nome, Fabrica fabrica);
    static QStringList nomes();
    static QDialog *criar(const QString &nome, EstadoTrabalho &estado, DtConexao &dados, QWidget *pai = nullptr);

private:
    static QMap<QString, Fabrica> &fabricas();
};

// The program's own dialogs: operator, backup, directory, notices, about, manual.
void registrarDialogosPrograma();

} // namespace kelpa
