#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

#include "quadros/base/VersaoQuadro.h"

namespace kelpa {

// One phone (TP_TELF "T", numbered from 1) or the fax (TP_TELF "F", number 0) of a person.
struct Telefone {
    int sequencia = 0;
    QString tipo = QStringLiteral("T");
    QString ddi;
    QString ddd;
    QString numero;
    QString ramal;
    QString estadoTransmissao;

    // A phone abroad keeps its country code instead of an area code.
    bool exterior() const { return !ddi.trimmed().isEmpty(); }
    QString codigo() const { return exterior() ? ddi : ddd; }
    // "(11 )" or "(351+)", as the phone lists show the code.
    QString textoArea() const;
    bool operator==(const Telefone &) const = default;
};

// A person as the person dialog edits it.
struct DadosPessoa {
    int idPsoa = 0;
    QString tipo = QStringLiteral("F"); // "F" natural, "J" legal
    QString nome;
    QString documento; // digits only; empty for a foreigner
    bool estrangeiro = false;
    bool inativa = false;
    QString segundoNome; // mother's name (natural) or trade name (legal)
    QDate nascimento;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    int idMunc = 0; // 0: none chosen
    QString nomeMunicipio;
    QString uf;
    QString cep;
    QString email;
    // Fax: written only when the person has one or a number is given.
    bool faxExterior = false;
    QString faxCodigo;
    QString faxNumero;

    QDate dataDados; // the date of the person's details row, under which phones are kept
    QString estadoPessoa;
    QString estadoDados;

    bool fisica() const { return tipo == QLatin1String("F"); }
};

// A row of the person pick list.
struct ItemPessoa {
    int idPsoa = 0;
    QString nome;
    QString documento;
    QString tipo;
};

// A row of the register's own lists of natural or legal persons.
struct PessoaCadastrada {
    int idPsoa = 0;
    QString nome;
    QString documento;
    QString estadoTransmissao; // of the PESSOAS row
};

// The operator's person register: every person a registration quadro names is kept
// here once and referred to by its number. Person 0 is the operator itself.
class CadastroPessoas
{
public:
    enum class FiltroTipo { Fisicas = 0, Juridicas = 1, Ambas = 9 };
    enum class Coluna { Nome, Documento };
    enum class SituacaoDocumento { Valido, Invalido, Duplicado };

    CadastroPessoas(const QSqlDatabase &db, QString codOper);

    // The next free person number: the operator's highest plus 1.
    int proximaPessoa() const;
    // The date of a new person's details: the operator's official start, not before 2001.
    QDate DataInicial() const;

    // Records a new, still empty person of type "F" or "J" and returns its number.
    int criaPessoa(const QString &tipo);
    // A new person and its data in one transaction; returns its number.
    int inclui(DadosPessoa dados);
    // Removes a person created by mistake: its phones, details and person row.
    void excluiPessoaNova(int idPsoa);

    std::optional<DadosPessoa> carrega(int idPsoa) const;
    // Saves the person, all its details rows and its fax in one transaction. Throws
    // ErroConflito, writing nothing, when another station saved the person since this
    // object loaded it.
    void grava(const DadosPessoa &dados);
    std::optional<ItemPessoa> pessoa(int idPsoa) const;

    SituacaoDocumento confereDocumento(const QString &documento, const QString &tipo, int idPsoa) const;
    static QString mensagemDocumento(SituacaoDocumento situacao, const QString &tipo);

    // Active persons other than the operator, as the pick list shows them.
    QList<ItemPessoa> Lista(FiltroTipo filtro, bool apenasAdministradores, Coluna coluna, bool decrescente) const;
    // Every person of one type ("F" or "J") other than the operator, active or not, as
    // the register's own lists show them.
    QList<PessoaCadastrada> listaCadastro(const QString &tipo, Coluna coluna, bool decrescente) const;
    // A document as those lists show it: "123.456.789-09", "11.222.333/0001-81"; a value
    // of any other length shows empty.
    static QString documentoLista(const QString &documento);

    // The registers whose rows name a person by its number, in the order they are asked.
    static const QStringList &tabelasVinculo();
    // The first register whose rows (of any period) name the person, also as a branch's
    // person in charge; empty when none does.
    QString tabelaVinculo(int idPsoa) const;
    // Deletes the person's phones, details and person row that were never transmitted
    // ("N"), all in one transaction: a failing statement leaves everything as it was.
    // What was transmitted stays. False, with nothing deleted, when a register names the
    // person (another station may have named it since it was asked).
    bool excluiPessoa(int idPsoa);
    // The first of those persons, by name, whose name begins with `prefixo` (case and
    // accents ignored); nullopt when none does or the prefix is blank.
    std::optional<ItemPessoa> primeiraPorNome(const QString &prefixo, FiltroTipo filtro) const;

    // The persons of type "F" or "J" other than the operator, each with its newest
    // details row on or before `data` (the newest of all when `data` is null), texts
    // trimmed; a person whose details all begin after the date is left out. No phones.
    QList<DadosPessoa> pessoasEmVigor(const QString &tipo, const QDate &data) const;

    QList<Telefone> telefonesDaPessoa(int idPsoa, const QDate &data) const;
    // The same phones as a window shows them to be changed: every later change of them
    // through this object (gravaTelefone, excluiTelefone, restauraTelefones,
    // gravaTelefones) throws ErroConflito, writing nothing, when another station changed
    // them since.
    QList<Telefone> carregaTelefones(int idPsoa, const QDate &data) const;
    // What the phones of a person's details row are versioned under.
    static QString quadroTelefones();
    static QString chaveTelefones(int idPsoa, const QDate &data);
    std::optional<Telefone> Fax(int idPsoa, const QDate &data) const;
    // Every phone row of the period, fax included, by sequence.
    QList<Telefone> telefonesEFax(int idPsoa, const QDate &data) const;
    std::optional<Telefone> telefonePorSequencia(int idPsoa, const QDate &data, int sequencia) const;
    // Inserts (`telefone.sequencia` 0 or less: the next number from 1) or updates a
    // phone; returns its number.
    int gravaTelefone(int idPsoa, const QDate &data, Telefone telefone);
    void excluiTelefone(int idPsoa, const QDate &data, int sequencia);
    // The person's phones (not the fax) become exactly `telefones` again, numbers and
    // transmission states included: what a cancelled dialog added, changed or removed
    // is undone. One transaction.
    void restauraTelefones(int idPsoa, const QDate &data, const QList<Telefone> &telefones);
    // Writes the phones (not the fax) kept by a window until its save: a phone numbered 0
    // or less is added (after every number stored, so that a removed phone's number is
    // never given again), one whose digits changed is updated (transmission rule), one
    // missing from `telefones` is removed. One transaction.
    // Inside the caller's transaction, which calls aceitarTelefones() once it committed.
    void gravaTelefones(int idPsoa, const QDate &data, const QList<Telefone> &telefones);
    void aceitarTelefones();

    // The person dialog's checks, outside any window.
    static QStringList itensFaltantes(const DadosPessoa &dados);
    enum class Campo { Nenhum, Nascimento, Cep, Email, Fax };
    struct ErroValor {
        Campo campo = Campo::Nenhum;
        QString mensagem;
    };
    // When several values are wrong, the last one (in the order of the fields) is reported.
    static std::optional<ErroValor> erroValores(const DadosPessoa &dados, bool nascimentoVisivel, bool enderecoVisivel,
                                                int anoAtual);
    static bool emailValido(const QString &email);
    static bool cepValido(const QString &cep);

    // Phone lengths: a Brazilian area code has two digits and a national number 8
    // (fixed lines) or 9 (mobiles); abroad, up to four digits of country code and twelve of number.
    static constexpr int TamanhoDdd = 2;
    static constexpr int TamanhoDdi = 4;
    static constexpr int TamanhoTelefoneMinimo = 8;
    static constexpr int TamanhoTelefoneMaximo = 9;
    static constexpr int TamanhoTelefoneExterior = 12;
    // What is wrong with a phone's code and number (both given); empty when nothing is.
    static QString erroTelefone(bool exterior, const QString &codigo, const QString &numero);
    // The same rule for a fax; nothing is wrong with a fax left blank.
    static QString erroFax(bool exterior, const QString &codigo, const QString &numero);

private:
    void gravaFax(const DadosPessoa &dados);
    // The writes themselves, without the check of another station's change.
    int escreveTelefone(int idPsoa, const QDate &data, Telefone telefone);
    void apagaTelefone(int idPsoa, const QDate &data, int sequencia);
    void conferirTelefones(int idPsoa, const QDate &data);
    // The phones added, changed or removed since carregaTelefones(), as the list shows them.
    QStringList telefonesAlterados(int idPsoa, const QDate &data) const;
    // After a write of this object: what it wrote is what later changes compare with.
    void relerTelefones(int idPsoa, const QDate &data) const;

    QSqlDatabase m_db;
    QString m_codOper;
    // The version of each person loaded by Carrega, which Grava expects to find.
    mutable VersaoQuadro m_versao;
    // The same for the phones of each person and date loaded by carregaTelefones.
    mutable VersaoQuadro m_versaoTelefones;
    mutable QHash<QString, QList<Telefone>> m_telefonesLidos;
};

} // namespace kelpa
