#pragma once

#include "CadastroPessoas.h"
#include "Municipios.h"

#include "quadros/base/VersaoQuadro.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelpa {

struct EnderecoCadastro {
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString cep;
    int idMunc = 0; // 0: none chosen
    QString nomeMunicipio;
    QString uf;

    bool operator==(const EnderecoCadastro &) const = default;
};

// One period of Quadro 1: the operator's classification (CADASTRO) and its own
// details (person 0 in DADOSPESSOAS and TELEFONESPESSOAS).
struct PeriodoCadastro {
    QDate periodo;
    bool existe = false; // the period has the operator's details row

    QString natureza;      // CD_NATZ_JURD
    QString modalidade;    // CD_MODL
    QString sociedade;     // CD_SOCI
    QString submodalidade; // CD_SUBM
    QString emailResponsavel;
    QString comercializaSede;
    QString descricaoNatureza; // shown only
    QString nomeModalidade;    // shown only
    QString descricaoSociedade; // printed only
    QString nomeSubmodalidade;  // printed only

    QString tipo;
    QString documento;
    QString nome;
    QString nomeFantasia;
    QString email;
    std::optional<int> regiao; // CD_REG_ATUACAO; empty until a region is chosen
    EnderecoCadastro matriz;
    EnderecoCadastro correspondencia;

    bool faxExterior = false;
    QString faxCodigo;
    QString faxNumero;
    QList<Telefone> telefones; // typed through the phone dialog, written by the save
    bool telefonesAlterados = false; // a phone was added, changed or removed since loading

    // The municipalities of operation, when the region dialog changed them.
    std::optional<QList<Municipio>> municipiosAtuacao;
};

// Quadro 1, the operator's registration, versioned by period. Its first period also
// opens the operator's other quadros and its first quarter.
class CadastroComplementar
{
public:
    CadastroComplementar(const QSqlDatabase &db, QString codOper);

    // The periods, newest first. Reading never sets anything up: the quadro calls
    // garantirPrimeiroPeriodo() and repararDadosPessoas() when it opens.
    QList<QDate> Periodos() const;
    // The period in force on a date (any date: the newest); null when none starts by then.
    QDate periodoEmVigor(const QDate &data) const;
    // The modality of the registration in force on a date (null date: the newest);
    // none without a registration by then. The first row of that period decides.
    std::optional<QString> modalidadeEmVigor(const QDate &data = {}) const;
    // The start of the newest registration period; null when none.
    QDate ultimoPeriodo() const;
    // A registration period from `desde` on has the submodality.
    bool temSubmodalidadeDesde(const QString &submodalidade, const QDate &desde) const;
    // For each period of the operator's own details from `desde` on, whether it names a
    // region of operation (empty or 0 is none).
    QList<bool> regiaoInformadaDesde(const QDate &desde) const;

    // Sets up the first period when the operator has none; true when it did.
    bool garantirPrimeiroPeriodo();
    // The regions exist from 2003 on: an older period keeps "none" (0) in its details,
    // whatever an older program version left there. Returns the rows mended.
    int repararDadosPessoas();
    // Sets up the operator: the first registration period and the first rows of the
    // other quadros and of the first quarter, in one transaction. Returns its date.
    QDate criaPrimeiroPeriodo();
    // Plan operators start at their official date, not before 2001; insurers in 2007.
    static QDate dataPrimeiroPeriodo(const QDate &dataLista, bool operadoraDePlanos);

    // Loads a period. A period before 2003 has no region: it reads as 0 whatever is stored.
    // The period is then loaded: its save finds out whether another station saved it since.
    PeriodoCadastro carrega(const QDate &periodo) const;
    // The segmentations allowed for a modality and kind of company, by name (code, name).
    QList<QPair<QString, QString>> submodalidadesPermitidas(const QString &modalidade, const QString &sociedade) const;

    bool operadoraDePlanos() const;
    static bool patrocinada(const QString &modalidade, const QString &submodalidade);
    // The region is chosen only for periods from 2005 on of plan operators that are
    // not sponsored self-management.
    static bool regiaoHabilitada(const QDate &periodo, const QString &modalidade, const QString &submodalidade,
                                 bool operadoraDePlanos);

    // The items the filling-error notice lists.
    static QStringList itensFaltantes(const PeriodoCadastro &dados, bool regiaoHabilitada);
    enum class Campo { Nenhum, CepMatriz, CepCorrespondencia, Fax, Email };
    struct ErroValor {
        Campo campo = Campo::Nenhum;
        QString mensagem;
    };
    // The last wrong value in the order of the fields.
    static std::optional<ErroValor> erroValores(const PeriodoCadastro &dados);

    // Saves the period (classification, details, fax, phones when changed, municipalities
    // of operation) in one transaction. Throws ErroConflito, writing nothing, when another
    // station saved the period (or, when the phones changed here, its phones) since it
    // was loaded; the message names that station and what it changed.
    void grava(const PeriodoCadastro &dados);

    // A new empty period with the newest period's classification; false when the date
    // already is a period.
    bool incluiPeriodo(const QDate &data);
    // A new period with a copy of the operator's own previous period (details, phones,
    // classification, and from 2005 on the municipalities of operation). False when the
    // date already is a period.
    bool copiaPeriodo(const QDate &data, const QString &submodalidadeNaTela);
    // Deletes the period's registration, details, phones and municipalities of operation.
    // With `carregadoEm`, the moment the period was loaded, a period another station
    // saved since is refused (ErroConflito), nothing deleted.
    void excluiPeriodo(const QDate &data, const QDateTime &carregadoEm = {});

    // What the quadro's periods are versioned under.
    static QString quadroVersao();

private:
    struct OperadoraLista {
        bool existe = false;
        QDate inicio;
        QString nome;
        QString documento;
        QString fantasia;
        QString natureza;
        QString modalidade;
    };
    OperadoraLista operadoraLista() const;
    bool existePeriodo(const QDate &data) const;
    QString sociedadeDaNatureza(const QString &natureza) const;
    // (submodality, kind of company) for a modality from 2005 on.
    QPair<QString, QString> classificacaoModalidade(const QString &modalidade, const QString &sociedade,
                                                    const QString &preferida) const;
    void alinhaPessoaOperadora(const OperadoraLista &lista);
    void garanteDadosPessoaInicial(const QDate &data);
    // The period as stored, without noting it as loaded.
    PeriodoCadastro lerPeriodo(const QDate &periodo) const;
    // The parts of the period (as the screen names them) that differ from what was loaded.
    QStringList partesAlteradas(const QDate &periodo) const;

    QSqlDatabase m_db;
    QString m_codOper;
    // The version of each period loaded by carrega, which grava expects to find; the
    // operator's phones are versioned with the person register's phones.
    mutable VersaoQuadro m_versao;
    mutable CadastroPessoas m_pessoas;
    struct Carregado {
        PeriodoCadastro dados;
        QList<Municipio> municipios;
    };
    mutable QHash<QDate, Carregado> m_carregados;
};

} // namespace kelpa
