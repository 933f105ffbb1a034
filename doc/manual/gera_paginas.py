# -*- coding: utf-8 -*-
import os
# Writes the manual's pages; a page shows its picture once img/ holds it
# (scripts/capturas-manual.sh takes the pictures from the program itself).
os.chdir(os.path.dirname(os.path.abspath(__file__)))
P = {}
def pag(nome, titulo, corpo, imagem=None):
    P[nome] = (titulo, corpo, imagem)

pag("inicio", "Começando: a janela principal", """
<p>O KELPA guarda os dados cadastrais e os quadros trimestrais da operadora, confere tudo com as regras da QOR
(a <a href="validacao.html">Validação</a>) e produz o arquivo de envio, que segue pela Internet
(<a href="envio-internet.html">Transmissão</a>) ou em mídia removível (<a href="envio-disquete.html">Gerar Disquete</a>).</p>
<h2>O que a janela mostra</h2>
<ul>
<li><b>Cabeçalho verde</b>: o registro QOR, o nome e o CNPJ da operadora em que você trabalha. Um clique em qualquer
uma das três caixas abre a escolha da operadora.</li>
<li><b>Barra à esquerda</b>: os quadros, agrupados em Dados Cadastrais, Receitas e Despesas, Demonstrações,
Diversos e Conclusão. Os mesmos comandos estão no menu Editar e no menu Conclusão.</li>
<li><b>Situação da operadora</b>: quantos trimestres estão armazenados, a data e o resultado da última validação,
o último arquivo gerado ou transmitido e o <b>próximo passo</b> sugerido.</li>
<li><b>Barra de estado</b> (embaixo): a base de dados em uso e, quando o envio está bloqueado, o motivo
(por exemplo, quantos erros a última validação encontrou).</li>
</ul>
<h2>A ordem de trabalho</h2>
<ol>
<li>Preencha o <a href="quadro-1.html">Quadro 1: Cadastro</a>. Enquanto ele estiver incompleto, nenhum outro quadro abre.</li>
<li>Preencha os demais quadros cadastrais quando houver mudança (cada alteração cria um novo período, veja
<a href="periodos.html">Períodos</a>).</li>
<li>A cada trimestre, inclua o trimestre e preencha os quadros de Receitas e Despesas e de Demonstrações.</li>
<li>Valide (tecla <b>F9</b>). Corrija cada erro dando dois cliques nele: o quadro abre no trimestre do erro.</li>
<li>Envie: Transmitir pela Internet (<b>Ctrl+T</b>) ou Gerar Disquete (<b>Ctrl+D</b>).</li>
</ol>
<p>Os botões de envio ficam desabilitados enquanto houver erro de validação; deixe o mouse sobre eles para ver o motivo.</p>
""", "inicio.png")

pag("teclado", "Teclas e atalhos", """
<table border="1" cellpadding="4" cellspacing="0">
<tr><th>Tecla</th><th>O que faz</th></tr>
<tr><td>F1</td><td>Abre este manual na página da janela em que você está.</td></tr>
<tr><td>F9</td><td>Validação dos dados (janela principal).</td></tr>
<tr><td>Ctrl+T</td><td>Transmitir pela Internet.</td></tr>
<tr><td>Ctrl+D</td><td>Gerar Disquete.</td></tr>
<tr><td>Ctrl+B / Ctrl+Shift+B</td><td>Gerar backup / Recuperar backup.</td></tr>
<tr><td>Ctrl+P</td><td>Imprime o quadro aberto, no período selecionado.</td></tr>
<tr><td>Enter, Seta para baixo</td><td>Nos campos dos quadros e diálogos, passam ao campo seguinte, como o Tab.</td></tr>
<tr><td>Esc</td><td>Nos quadros e diálogos, equivale a Cancelar. Na janela principal não faz nada.</td></tr>
<tr><td>Enter ou dois cliques sobre um erro</td><td>Na janela de Validação, abre o quadro do erro no trimestre do erro.</td></tr>
<tr><td>F5</td><td>Na janela de Validação, valida novamente.</td></tr>
<tr><td>Alt + letra sublinhada</td><td>Abre o menu ou aciona o botão correspondente.</td></tr>
</table>
""")

pag("periodos", "Períodos e trimestres", """
<p>Todo quadro mostra, no alto, a caixa <b>Período</b>. Os quadros cadastrais usam períodos de vigência
(o mais recente aparece como "A partir de" e a data); os quadros financeiros usam trimestres
("1º Trimestre de 2007").</p>
<ul>
<li><b>Incluir período</b> (primeiro botão ao lado da caixa): cria um novo período. Nos quadros cadastrais, informe a
data da alteração efetiva; você pode copiar os dados do período anterior. Nos quadros trimestrais, o programa propõe o
trimestre seguinte.</li>
<li><b>Excluir último período</b>: apaga o período mais recente e todos os seus dados, depois de confirmar.</li>
<li><b>Editar</b>: períodos antigos ficam protegidos; para alterá-los, use este botão e confirme.</li>
</ul>
<p>Linhas em azul ainda não foram transmitidas; linhas em preto já foram transmitidas (ou alteradas depois da transmissão).</p>
<p><b>Confirmar</b> confere e grava os dados do quadro. <b>Cancelar</b> (ou Esc) descarta o que não foi gravado.</p>
""")

quadros = [
 ("quadro-1", "Quadro 1: Cadastro", """
<p>Os dados cadastrais da própria operadora, por período de vigência: natureza jurídica, modalidade, segmentação,
região de atuação, nome fantasia, endereço da sede, endereço de correspondência, telefones, fax e e-mail.</p>
<h2>Regras</h2><ul>
<li>Todos os outros quadros só abrem quando o Quadro 1 está completo, inclusive o endereço de correspondência.</li>
<li>A <b>região de atuação</b> é calculada pelo programa a partir dos municípios em que a operadora comercializa seus
planos (botão ao lado do campo Região). A partir de 2005 ela é obrigatória.</li>
<li>O CNPJ é conferido pelos dígitos verificadores; o CEP tem 8 dígitos; o DDD, 2 dígitos.</li>
<li>Uma alteração de cadastro é registrada criando um novo período com a data da alteração.</li>
</ul>""", "quadro-1.png"),
 ("quadro-2", "Quadro 2: Dados Básicos", """
<p>A data de fundação e o número de empregados (períodos anteriores a 2005) e os responsáveis pela contabilidade,
pelo trabalho atuarial e pela auditoria, cada um com o seu número de registro profissional.</p>
<ul><li>Os responsáveis são escolhidos no cadastro de pessoas (botão "..." ao lado de cada campo).</li></ul>""", "quadro-2.png"),
 ("quadro-3", "Quadro 3: Administradores", """
<p>Os administradores da operadora em cada período: cargo, início e fim do mandato e, a partir de 2005, qual deles é o
<b>responsável técnico</b> (médico ou dentista, com o número do conselho).</p>
<ul><li>A partir de 2005 um responsável técnico é obrigatório; a validação aponta o período que não o tiver.</li>
<li>Incluir, alterar e excluir pelos botões abaixo da grade; os dados pessoais ficam no cadastro de pessoas.</li></ul>""", "quadro-3.png"),
 ("quadro-4", "Quadro 4: Representante junto à QOR", """
<p>A pessoa que representa a operadora perante a QOR. Ela deve ser um dos administradores do Quadro 3.</p>
<ul><li>A partir de 2005 o representante é obrigatório.</li></ul>""", "quadro-4.png"),
 ("quadro-5", "Quadro 5: Acionistas/Quotistas", """
<p>O total de ações ou quotas, se o capital é pulverizado (nenhum titular com 5% ou mais) e a lista dos titulares,
com a quantidade e o percentual de cada um.</p>
<ul><li>As quantidades são números inteiros.</li><li>O quadro só se aplica às naturezas e modalidades que a QOR exige.</li></ul>""", "quadro-5.png"),
 ("quadro-6", "Quadro 6: Controladas/Coligadas", """
<p>As empresas em que a operadora tem participação: quantidade de ações ou quotas que possui, total da empresa e
percentual resultante.</p>""", "quadro-6.png"),
 ("quadro-7", "Quadro 7: Dependências", """
<p>As filiais e demais dependências da operadora, com o tipo, o endereço e os telefones de cada uma.</p>""", "quadro-7.png"),
 ("quadro-8", "Quadro 8: Contraprestações / Prêmios", """
<p>As contraprestações líquidas (ou prêmios retidos, para seguradoras) do trimestre, por UF: planos médico-hospitalares
e odontológicos, cada um em Pré-Pagamento e Outras modalidades.</p>
<ul><li>O total do trimestre é comparado pela validação com a linha correspondente do Quadro 13 (Resultado).</li>
<li>Digite os valores com vírgula decimal; os totais acompanham a digitação.</li></ul>""", "quadro-8.png"),
 ("quadro-8a", "Quadro 8-A: Receitas Provenientes do SUS", """
<p>As receitas do trimestre vindas do Sistema Único de Saúde.</p>""", "quadro-8a.png"),
 ("quadro-9", "Quadro 9: Eventos / Sinistros", """
<p>Os eventos indenizáveis líquidos (sinistros, para seguradoras) do trimestre, por UF, médico-hospitalares e
odontológicos, em Pré-Pagamento e Outras modalidades.</p>
<ul><li>O total geral deve ser igual ao total do resumo do Quadro 9-A e ao valor do Quadro 13.</li></ul>""", "quadro-9.png"),
 ("quadro-9a", "Quadro 9-A: Resumo dos Eventos Indenizáveis", """
<p>O resumo dos eventos do trimestre por tipo de serviço, com a parte prestada pela rede própria.</p>
<ul><li>O total geral do resumo deve ser igual ao total do Quadro 9.</li></ul>""", "quadro-9a.png"),
 ("quadro-10", "Quadro 10: Despesas de Comercialização", """
<p>As despesas de comercialização do trimestre, item a item, dos planos médico-hospitalares e dos odontológicos.</p>
<ul><li>O total é comparado com a linha correspondente do Quadro 13.</li></ul>""", "quadro-10.png"),
 ("quadro-11", "Quadros 11, 12 e 13: Balanço e Resultado", """
<p>O Balanço Patrimonial (Ativo, Quadro 11, e Passivo, Quadro 12) e a Demonstração do Resultado (Quadro 13), no plano de
contas da QOR. A grade mostra o código de cada conta, a descrição e o valor; as contas sintéticas são somadas pelo programa.</p>
<h2>Regras</h2><ul>
<li>O total do Ativo deve ser igual ao do Passivo, e nenhum dos dois pode ser zero a partir de 2005.</li>
<li>As contas de compensação do Ativo e do Passivo devem ser iguais.</li>
<li>Itens "(-)" são redutores: são digitados e somados com sinal negativo.</li>
<li>A partir do 1º trimestre de 2007 vale o plano de contas de 2007; se esse trimestre foi criado com o plano antigo,
o programa avisa e o envio fica bloqueado até que o trimestre seja excluído e criado de novo.</li>
</ul>""", "quadro-11.png"),
 ("quadro-12a", "Quadro 12A: Lucros ou Prejuízos Acumulados", """
<p>A movimentação, no trimestre e acumulada no ano, dos lucros (superávits) ou prejuízos (déficits) acumulados.</p>
<ul><li>O saldo atual deve ser igual à linha de lucros ou prejuízos acumulados do Passivo (Quadro 12).</li></ul>""", "quadro-12a.png"),
 ("quadro-14", "Quadro 14: Provisões Técnicas", """
<p>Os saldos das provisões técnicas no fim do trimestre, de 2003 a 2006. A partir de 2007 as provisões são informadas no
Passivo (Quadro 12).</p>
<ul><li>O total deve ser igual às provisões técnicas do Passivo.</li></ul>""", "quadro-14.png"),
 ("quadro-14a", "Quadro 14A: Ativos Vinculados", """
<p>Os ativos vinculados às provisões no trimestre: títulos em custódia e imóveis, com quantidade, preço unitário e valor contábil.</p>
<ul><li>Os ativos e imóveis são cadastrados antes em Arquivo &gt; Cadastrar (veja <a href="cadastros.html">Pessoas, ativos e imóveis</a>).</li></ul>""", "quadro-14a.png"),
 ("quadro-15", "Quadro 15: Fluxo de Caixa", """
<p>O fluxo de caixa do trimestre pelo método direto: recebimentos e pagamentos das atividades operacionais, de
investimento e de financiamento, e o saldo de caixa do fim do trimestre anterior. O programa calcula o caixa líquido de
cada atividade, o fluxo do trimestre e o saldo final. Existe a partir do 1º trimestre de 2006.</p>
<ul><li>Itens de pagamento são digitados como positivos e entram subtraindo.</li></ul>""", "quadro-15.png"),
 ("quadro-15a", "Quadro 15A: Distribuição por Idade de Saldos", """
<p>Os saldos a receber e a pagar no fim do trimestre, por idade: a vencer e vencidos há 1-30, 31-60, 61-90, 91-120,
121-365 e mais de 365 dias. Existe a partir do 1º trimestre de 2006.</p>
<ul><li>O total de faturas e mensalidades a receber é comparado com a conta correspondente do Ativo (Quadro 11).</li></ul>""", "quadro-15a.png"),
]
for nome, titulo, corpo, img in quadros:
    pag(nome, titulo, corpo + "<p>Teclas: Enter passa ao campo seguinte; Confirmar grava; Cancelar ou Esc descarta; "
        "Ctrl+P imprime o período selecionado; F1 abre esta página. Veja também <a href=\"periodos.html\">Períodos</a>.</p>", img)

pag("informacoes-gerais", "Informações Gerais", """
<p>Por trimestre, o número de beneficiários (antes de 2005) ou de empregados (a partir de 2005) e um campo livre de
"Sugestões / Justificativas / Comentários", que acompanha o envio.</p>""", "informacoes-gerais.png")

pag("cadastros", "Pessoas, ativos e imóveis", """
<p>Em <b>Arquivo &gt; Cadastrar</b> ficam os cadastros usados pelos quadros:</p>
<ul><li><b>Pessoas Físicas e Jurídicas</b>: nome, CPF ou CNPJ, endereço e telefones. O CPF e o CNPJ são conferidos pelos
dígitos verificadores; o CNPJ alfanumérico (letras maiúsculas nas doze primeiras posições) também é aceito.</li>
<li><b>Ativos</b> e <b>Imóveis</b>: usados no Quadro 14A.</li></ul>""")

pag("impressao", "Impressão dos quadros", """
<p>Cada grupo da barra tem um botão <b>Impressão</b>, que abre a escolha dos quadros a imprimir e o período. Um quadro aberto
também pode ser impresso pelo botão Imprimir ou por <b>Ctrl+P</b>.</p>
<p>A visualização abre na largura da página; dali você imprime ou grava em PDF ("Salvar como PDF...").</p>""")

pag("validacao", "Validação e erros encontrados", """
<p>A validação (menu Conclusão, botão Validação da barra ou <b>F9</b>) confere todos os trimestres armazenados com as regras
da QOR e lista o que encontrou em duas páginas:</p>
<ul><li><b>ERRO</b>: impede o envio. São os erros a partir do 1º trimestre de 2005 e os erros de cadastro.</li>
<li><b>AVISO</b>: diferenças de trimestres anteriores a 2005, que não impedem o envio.</li></ul>
<p>Cada linha mostra o trimestre, a descrição, o quadro, os dois valores comparados e a diferença entre eles.</p>
<h2>Do erro à correção</h2>
<ol><li>Dê dois cliques no erro (ou selecione-o e tecle Enter): o quadro abre no trimestre do erro.</li>
<li>Corrija e confirme o quadro.</li>
<li>De volta à validação, tecle <b>F5</b> (Validar novamente) para conferir outra vez.</li></ol>
<p><b>Visualizar</b> imprime as duas listas. Enquanto houver erro, Transmitir e Gerar Disquete ficam desabilitados, e a barra
de estado da janela principal diz quantos erros faltam corrigir.</p>""", "validacao.png")

pag("envio-disquete", "Gerar Disquete", """
<p>Grava o arquivo de envio (".diz") e o arquivo "OPERADORA.COD" em uma mídia removível ou em uma pasta.</p>
<ul><li>O programa propõe a primeira mídia removível conectada (pen drive); sem ela, a sua pasta de Documentos. O botão
<b>Pasta...</b> permite escolher outro lugar.</li>
<li>Antes de gravar, os dados são validados de novo; havendo erro, nada é gravado.</li>
<li>Ao terminar, a mensagem informa o nome do arquivo e a pasta em que ele foi gravado. Leve esse arquivo à QOR.</li></ul>""", "envio-disquete.png")

pag("envio-internet", "Transmissão pela Internet", """
<p>A transmissão usa o programa VTX da QOR, instalado à parte.</p>
<ol><li>Leia as instruções de conexão e confirme. Se o VTX não estiver instalado, o programa avisa antes de pedir a senha.</li>
<li>Digite a senha de envio (a "Nova Senha" da operadora) e confirme.</li>
<li>O programa valida os dados, gera o arquivo e o entrega ao VTX. Enquanto o VTX trabalha, a janela mostra
"Aguardando o VTX...".</li>
<li>Ao final, o programa mostra o protocolo deixado pelo VTX. Guarde esse número.</li></ol>""", "envio-internet.png")

pag("copia-seguranca", "Backup e recuperação", """
<p>Em <b>Arquivo &gt; Backup</b>:</p>
<ul><li><b>Gerar</b> (Ctrl+B): grava uma cópia compactada da base de dados, com o nome Kelpa seguido da data e da hora
(por exemplo Kelpa20070315142530.BKP), na pasta escolhida. A mensagem final informa o arquivo gravado.</li>
<li><b>Recuperar</b> (Ctrl+Shift+B): substitui os dados atuais pelos de um backup. A confirmação avisa que os dados atuais
serão substituídos; faça antes um backup do que tem hoje.</li></ul>""", "copia-seguranca.png")

pag("linha-de-comando", "Linha de comando (kelpa-cli)", """
<p>O <code>kelpa-cli</code> faz, sem janelas, o que a equipe de informática costuma automatizar. Os principais comandos:</p>
<table border="1" cellpadding="4" cellspacing="0">
<tr><td><code>kelpa-cli init --demo</code></td><td>cria a base de dados, com uma operadora de demonstração</td></tr>
<tr><td><code>kelpa-cli info</code></td><td>mostra a versão da base e as operadoras cadastradas</td></tr>
<tr><td><code>kelpa-cli validate --operator CODIGO</code></td><td>valida os dados; uma constatação por linha, com os valores comparados; sai com 0 se o envio estiver liberado</td></tr>
<tr><td><code>kelpa-cli submission --operator CODIGO --target PASTA</code></td><td>valida e grava o arquivo de envio (.diz) e OPERADORA.COD na pasta</td></tr>
<tr><td><code>kelpa-cli transmit --operator CODIGO</code></td><td>valida, gera e entrega ao VTX (a senha é lida da entrada padrão)</td></tr>
<tr><td><code>kelpa-cli print --operator CODIGO --quadro N --pdf ARQUIVO.pdf</code></td><td>imprime um quadro (ou "validacao") em PDF</td></tr>
<tr><td><code>kelpa-cli backup --target PASTA</code> e <code>kelpa-cli restore --file ARQUIVO.BKP</code></td><td>backup e recuperação</td></tr>
<tr><td><code>kelpa-cli upgrade</code></td><td>atualiza uma base de versão anterior</td></tr>
</table>
<p>As opções <code>--home</code> e <code>--dir</code> escolhem o diretório do programa e o da base de dados.
Códigos de saída: 0 sucesso, 1 constatação (por exemplo, erros de validação), 2 uso inválido, 3 falha interna.</p>""")

ordem = ["inicio","teclado","periodos"] + [q[0] for q in quadros] + ["informacoes-gerais","cadastros","impressao","validacao","envio-disquete","envio-internet","copia-seguranca","linha-de-comando"]
for nome in ordem:
    titulo, corpo, img = P[nome]
    figura = ""
    if img and os.path.exists(os.path.join("img", img)):
        figura = '<p><img src="img/%s" width="560"></p>' % img
    html = """<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>%s</title></head>
<body>
<p><a href="inicio.html">Início</a> | <a href="teclado.html">Teclas</a> | <a href="validacao.html">Validação</a></p>
<h1>%s</h1>
%s
%s
</body></html>
""" % (titulo, titulo, corpo.strip(), figura)
    open(nome + ".html", "w", encoding="utf-8").write(html)
print(len(ordem))
