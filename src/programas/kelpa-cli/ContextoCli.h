#pragma once

#include "app/banco/ConexaoBanco.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <exception>
#include <memory>
#include <optional>

namespace kelpa::cli {

// Exit codes of kelpa-cli; documented in the README and stable for scripts.
enum Saida : int {
    Sucesso = 0,
    Constatacao = 1, // the command ran and reports a finding (e.g. validation errors)
    UsoInvalido = 2, // bad use or bad input
    FalhaInterna = 3,
    ProtocoloIlegivel = 4, // transmit: VTX confirmed the sending but left no protocol of this run
};

// The exit code of a command stopped by an error, by the error's kind: something the
// user gave that is refused (ErroEntrada) is bad input, 2; a database statement or a
// file that failed (ErroBanco, ErroArquivo), or anything unforeseen, is 3.
Saida saidaDoErro(const std::exception &erro);
// A message with the program's "\r" line breaks as the terminal's "\n".
QString paraTerminal(QString texto);

// Output formats of the commands that give results: text for people, JSON for scripts.
enum class Formato { Texto, Json };

// What every subcommand gets: the resolved program home and database directory,
// and the two output streams.
struct ContextoCli {
    QString home;       // ends with "/"
    QString diretorio;  // database directory, ends with "/"
    QTextStream &out;
    QTextStream &err;
    Formato formato = Formato::Texto;
    // The operator a command works on when --operator is left out: KELPA_OPERADORA,
    // else Operadora of Kelpa.ini; empty when neither names one.
    QString operadoraPadrao;
    // The database named by --db or BaseDados (a file path or a server URI); empty for
    // the file in `diretorio`.
    QString baseDados;

    bool json() const { return formato == Formato::Json; }

    QString arquivoIni() const;
    // The database to open: `baseDados`, or the file in `diretorio`.
    QString arquivoBanco() const;
    // The database of a command given its own directory: the chosen one when that is
    // the context's directory.
    QString baseDe(const QString &diretorioComando) const;
    // Whether the database to open is there (a server database is checked on opening).
    bool temBase(const QString &diretorioComando) const;
    bool noServidor() const;
};

// The operator's code as every command takes it: six digits, with at most one "-"
// between them ("34567-8" as the program shows it); the six digits, or nothing for
// anything else ("--345678", "3-4-5-6-7-8", "345.678").
std::optional<QString> lerCodigoOperadora(const QString &texto);

// How a command names an open database in what it prints: the file's full path, or the
// server's address without any password.
QString nomeDaBase(const ConexaoBanco &conexao);
// The same for a database named by --db, BaseDados or the directory, before it is opened.
QString nomeDaBase(const QString &base);

// What the runner does with an error a command throws: "kelpa-cli COMMAND: message",
// its detail on the next lines, on err; returns the exit code of its kind.
int relatarErro(ContextoCli &ctx, const QString &comando, const std::exception &erro);

class Opcoes;

// The operator of --operator, else (when `aceitaPadrao`) the context's default, as six
// digits; nothing (and the reason said on err) when none is given or the code is
// malformed.
std::optional<QString> operadoraDoComando(ContextoCli &ctx, const Opcoes &opcoes, const char *comando,
                                          bool aceitaPadrao = true);

// False (and the reason said on err) when the options could not be read or a
// positional argument was given to a command that takes none.
bool semArgumentosExtras(ContextoCli &ctx, const Opcoes &opcoes, const char *comando);

// The database directory of a command: its --dir, else the context's.
QString diretorioDoComando(const ContextoCli &ctx, const Opcoes &opcoes);

// The store a command works on, open.
struct BaseDoComando {
    QString diretorio; // as --dir or the context gives it, for the messages
    QString nome;      // the file or the server URI opened
    std::unique_ptr<ConexaoBanco> conexao;

    QSqlDatabase db() const;
    // Where the messages say the data are: the directory, or the server's address.
    QString local() const;
};

// Opens the store of the command (--dir, --db or BaseDados); nothing (and the reason
// said on err) when there is no database there or, with `soKelpa`, when it is not a
// KELPA database.
std::optional<BaseDoComando> abrirBaseDoComando(ContextoCli &ctx, const Opcoes &opcoes, const char *comando,
                                                bool soKelpa = true);
// False (and the reason said on err) when the operator is not registered in `base`.
bool operadoraCadastrada(ContextoCli &ctx, const BaseDoComando &base, const QString &codigo, const char *comando);

// False (and the reason said on err) when `db` is not a KELPA database: an empty or
// foreign file must not be taken for one.
bool baseKelpa(ContextoCli &ctx, const QSqlDatabase &db, const QString &arquivo, const char *comando);

// Reads "--nome valor" and "--nome=valor" options from `args`; everything after "--"
// is positional. Unknown options and missing values are kept as the error.
class Opcoes
{
public:
    Opcoes(const QStringList &args, const QStringList &comValor, const QStringList &semValor);
    bool ok() const { return m_erro.isEmpty(); }
    QString erro() const { return m_erro; }
    bool tem(const QString &nome) const;
    QString valor(const QString &nome) const;
    QStringList posicionais() const { return m_posicionais; }

private:
    QMap<QString, QString> m_valores;
    QStringList m_posicionais;
    QString m_erro;
};

} // namespace kelpa::cli
