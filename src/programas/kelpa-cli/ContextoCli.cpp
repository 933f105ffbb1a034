#include "ContextoCli.h"

#include "app/banco/VerificacaoBancoSqlite.h"
#include "plataforma/CaminhosPrograma.h"

#include <QRegularExpression>

namespace kelpa::cli {

QString ContextoCli::arquivoIni() const
{
    return CaminhosPrograma::localizar(home, CaminhosPrograma::nomeArquivoIni());
}

QString ContextoCli::arquivoBanco() const
{
    return CaminhosPrograma::localizar(diretorio, CaminhosPrograma::nomeBanco());
}

std::optional<QString> lerCodigoOperadora(const QString &texto)
{
    // One "-" at most, between digits ("34567-8" as shown, "345-678" as some write it).
    static const QRegularExpression codigo(QStringLiteral("^[0-9]+-?[0-9]+$"));
    const QString t = texto.trimmed();
    if (!codigo.match(t).hasMatch())
        return std::nullopt;
    QString digitos = t;
    digitos.remove(u'-');
    if (digitos.size() != 6)
        return std::nullopt;
    return digitos;
}

bool baseKelpa(ContextoCli &ctx, const QSqlDatabase &db, const QString &arquivo, const char *comando)
{
    if (VerificacaoBancoSqlite::pareceBaseKelpa(db))
        return true;
    ctx.err << "kelpa-cli " << comando << ": " << arquivo << " não é uma base de dados do KELPA" << Qt::endl;
    return false;
}

Opcoes::Opcoes(const QStringList &args, const QStringList &comValor, const QStringList &semValor)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            m_posicionais << a;
            continue;
        }
        if (semValor.contains(a)) {
            m_valores.insert(a, QString());
        } else if (comValor.contains(a)) {
            if (i + 1 >= args.size()) {
                m_erro = QStringLiteral("a opção %1 precisa de um valor").arg(a);
                return;
            }
            m_valores.insert(a, args.at(++i));
        } else {
            m_erro = QStringLiteral("opção desconhecida: %1").arg(a);
            return;
        }
    }
}

bool Opcoes::tem(const QString &nome) const
{
    return m_valores.contains(nome);
}

QString Opcoes::valor(const QString &nome) const
{
    return m_valores.value(nome);
}

} // namespace kelpa::cli
