/*
 * Builds kelpa-cli's command table: each entry pairs a subcommand name with its one-line usage, a
 * Portuguese summary and the function that runs it. The list is built on the first call, as a
 * function-local static, and returned by reference, so every caller shares the one copy for the
 * life of the program. Each function takes the shared ContextoCli and the remaining arguments, and
 * its int return is what the summaries describe as the exit status (for example 0 when the
 * submission is allowed and 1 when blocked).
 */
#include "Comandos.h"

namespace kelpa::cli {

const QList<Comando> &comandos()
{
    // Each entry fills the fields in order nome, uso, resumo, executar, and each function name is
    // wrapped in the std::function. A new subcommand needs both its declaration in Comandos.h and
    // an entry here; nothing here checks that names are unique.
    static const QList<Comando> lista = {
        {"init", "[--demo] [--if-missing]", "cria Kelpa.db no diretório da base (--demo: com uma operadora de demonstração; --if-missing: sucesso sem nada mudar quando a base já existe)", comandoInit},
        {"info", "[--format json]", "mostra a versão da base e as operadoras cadastradas", comandoInfo},
        {"upgrade", "[--dir DIR]", "atualiza o esquema e os dados de uma base de versão anterior", comandoUpgrade},
        {"export", "[--dir DIR] [--operator CODIGO] --out ARQUIVO.dip",
         "gera o arquivo de envio da operadora conforme Expt_Kelpa.dat do diretório do programa", comandoExport},
        {"defs", "encipher|decipher ENTRADA SAIDA", "cifra ou decifra um arquivo de definições da exportação",
         comandoDefs},
        {"print", "[--dir DIR] [--operator CODIGO] --quadro N [--period dd/mm/aaaa] --pdf ARQUIVO.pdf [--format json]",
         "imprime o relatório de um quadro (ou \"validacao\": erros e avisos) em PDF", comandoPrint},
        {"validate", "[--dir DIR] [--operator CODIGO] [--no-write] [--format json]",
         "valida os dados da operadora; uma constatação por linha; sai com 0 se o envio estiver liberado, 1 se bloqueado (--no-write: sem gravar em VALIDACAO)",
         comandoValidate},
        {"check", "[--dir DIR] [--operator CODIGO] [--format json]",
         "lista as linhas repetidas nos dados da operadora (tabela, colunas, valores, quantas linhas); sai com 0 se não houver, 1 se houver; nada é apagado",
         comandoCheck},
        {"submission", "[--dir DIR] [--operator CODIGO] --target DIR [--dry-run] [--format json]",
         "valida e grava o arquivo de envio compactado (.diz) e OPERADORA.COD no diretório de destino (--dry-run: sem gravar nada)", comandoSubmission},
        {"transmit", "[--dir DIR] [--operator CODIGO] [--protocol ARQUIVO] [--timeout SEGUNDOS] [--dry-run] [--format json]  (senha na entrada padrão)",
         "valida, gera o arquivo de envio e o entrega ao VTX, o programa de transmissão da QOR (--dry-run: sem entregar)", comandoTransmit},
        {"backup", "[--dir DIR] --target DIR [--format json]",
         "grava a cópia de segurança da base (KelpaAAAAMMDDhhmmss.BKP; -2, -3... se o nome já existir) no diretório de destino",
         comandoBackup},
        {"import", "[--dir DIR] --operator CODIGO --quarter dd/mm/aaaa --file ARQUIVO [--format ecd|csv|json] [--apply]",
         "importa o balancete (ECD ou CSV) nos Quadros 11, 12 e 13 do trimestre; sem --apply mostra a prévia (json: a resposta em JSON)",
         comandoImport},
        {"restore", "[--dir DIR] --file ARQUIVO.BKP [--force]",
         "substitui a base de dados pela cópia de segurança (ou a cria, se não houver; --force: mesmo com backup de outra base)", comandoRestore},
        {"copy", "[--dir DIR] --to URI|DIR [--replace] [--format json]",
         "copia todas as tabelas da base para outro diretório (Kelpa.db, criada se não houver) ou para um servidor "
         "PostgreSQL (postgresql://usuario@servidor:porta/base), numa só transação, conferindo linhas e somas de cada "
         "tabela; um destino que já tem dados do KELPA só é substituído com --replace",
         comandoCopy},
        {"analyze", "[--dir DIR] --operator CODIGO [--quarter dd/mm/aaaa] [--format csv|json] [--threshold PERCENTUAL]",
         "mostra os trimestres lado a lado, os indicadores e a comparação do trimestre com o anterior e com o do ano anterior",
         comandoAnalyze},
    };
    // The reference stays valid until the program ends.
    return lista;
}

} // namespace kelpa::cli
