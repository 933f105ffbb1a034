#include "LeituraLinhas.h"

#include "ErroImportacao.h"

namespace kelpa {

LeituraLinhas::LeituraLinhas(const QString &arquivo, QStringConverter::Encoding codificacao, qsizetype limite)
    : m_arquivo(arquivo)
    , m_limite(limite)
{
    if (!m_arquivo.open(QIODevice::ReadOnly))
        throw ErroImportacao(0, QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, m_arquivo.errorString()));
    m_fluxo.setDevice(&m_arquivo);
    m_fluxo.setEncoding(codificacao);
    // A byte-order mark names the encoding whatever was asked.
    m_fluxo.setAutoDetectUnicode(true);
}

bool LeituraLinhas::proxima()
{
    // One character more than the limit tells a line that is too long from one that
    // just fits; a chunk that reached the limit continues on the next read.
    if (!m_fluxo.readLineInto(&m_linha, m_limite + 1))
        return false;
    ++m_numero;
    m_longaDemais = m_linha.size() > m_limite;
    if (m_longaDemais) {
        while (m_fluxo.readLineInto(&m_resto, m_limite + 1) && m_resto.size() > m_limite) {
        }
    }
    if (m_linha.endsWith(u'\r'))
        m_linha.chop(1);
    return true;
}

} // namespace kelpa
