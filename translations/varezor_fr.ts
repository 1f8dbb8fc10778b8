<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>ExtendedSearch</name>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Recherche</translation>
    </message>
    <message>
        <source>&amp;Character set</source>
        <translation>Jeu de &amp;caractères</translation>
    </message>
    <message>
        <source>&amp;Latin (A-Z, a-z, 0-9)</source>
        <translation>&amp;Latin (A-Z, a-z, 0-9)</translation>
    </message>
    <message>
        <source>&amp;Hiragana (gojuon order)</source>
        <translation>&amp;Hiragana (ordre gojūon)</translation>
    </message>
    <message>
        <source>&amp;Katakana (gojuon order)</source>
        <translation>&amp;Katakana (ordre gojūon)</translation>
    </message>
    <message>
        <source>Hiragana (&amp;Unicode order)</source>
        <translation>Hiragana (ordre &amp;Unicode)</translation>
    </message>
    <message>
        <source>Katakana (U&amp;nicode order)</source>
        <translation>Katakana (ordre U&amp;nicode)</translation>
    </message>
    <message>
        <source>C&amp;yrillic</source>
        <translation>C&amp;yrillique</translation>
    </message>
    <message>
        <source>From &amp;file...</source>
        <translation>Depuis un &amp;fichier...</translation>
    </message>
    <message>
        <source>&amp;Dakuten</source>
        <translation>&amp;Dakuten</translation>
    </message>
    <message>
        <source>&amp;Own values (が is a character of its own)</source>
        <translation>Valeurs &amp;propres (が est un caractère à part)</translation>
    </message>
    <message>
        <source>&amp;Mark after the kana (か then ゛)</source>
        <translation>&amp;Marque après le kana (か puis ゛)</translation>
    </message>
    <message>
        <source>&amp;Ignored (が stored as か)</source>
        <translation>&amp;Ignoré (が stocké comme か)</translation>
    </message>
    <message>
        <source>&amp;Whole values</source>
        <translation>Valeurs &amp;entières</translation>
    </message>
    <message>
        <source>&amp;Off (the tab&apos;s 8- or 16-bit search)</source>
        <translation>&amp;Non (la recherche 8 ou 16 bits de l&apos;onglet)</translation>
    </message>
    <message>
        <source>16-bit, &amp;little-endian</source>
        <translation>16 bits, &amp;petit-boutiste</translation>
    </message>
    <message>
        <source>16-bit, &amp;big-endian</source>
        <translation>16 bits, &amp;gros-boutiste</translation>
    </message>
    <message>
        <source>32-bit, l&amp;ittle-endian</source>
        <translation>32 bits, p&amp;etit-boutiste</translation>
    </message>
    <message>
        <source>32-bit, bi&amp;g-endian</source>
        <translation>32 bits, gr&amp;os-boutiste</translation>
    </message>
    <message>
        <source>The choice holds until the program ends.</source>
        <translation>Le choix vaut jusqu&apos;à la fin du programme.</translation>
    </message>
    <message>
        <source>Character sets (*.txt)|*.txt|All files|*.*</source>
        <translation>Jeux de caractères (*.txt)|*.txt|Tous les fichiers|*.*</translation>
    </message>
    <message>
        <source>The character set stays as it was.</source>
        <translation>Le jeu de caractères reste tel quel.</translation>
    </message>
    <message>
        <source>The word cannot be searched: %1</source>
        <translation>Le mot ne peut pas être recherché : %1</translation>
    </message>
    <message>
        <source>The word&apos;s letters lie further apart than %1-bit values reach: nothing can match.</source>
        <translation>Les lettres du mot sont plus éloignées que ne le permettent des valeurs de %1 bits : rien ne peut correspondre.</translation>
    </message>
    <message>
        <source>Se&amp;veral words...</source>
        <translation>Plusieurs &amp;mots...</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>Cannot read %1: no such file.</source>
        <translation>Impossible de lire %1 : fichier introuvable.</translation>
    </message>
    <message>
        <source>Cannot read %1: not a regular file.</source>
        <translation>Impossible de lire %1 : ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>Cannot read %1: the file cannot be opened for reading.</source>
        <translation>Impossible de lire %1 : le fichier ne peut pas être ouvert en lecture.</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: %3</source>
        <translation>La lecture de %1 a échoué à l&apos;offset %2 : %3</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: the file shrank.</source>
        <translation>La lecture de %1 a échoué à l&apos;offset %2 : le fichier a raccourci.</translation>
    </message>
    <message>
        <source>the word must not be empty</source>
        <translation>le mot ne doit pas être vide</translation>
    </message>
    <message>
        <source>the word is not UTF-8 text</source>
        <translation>le mot n&apos;est pas du texte UTF-8</translation>
    </message>
    <message>
        <source>the word has no character of the set &quot;%1&quot;, so it would match everywhere</source>
        <translation>le mot n&apos;a aucun caractère du jeu « %1 » : il correspondrait partout</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>impossible de créer un fichier dans son dossier.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>l&apos;écriture a échoué (le disque est-il plein ?) ; le fichier est inchangé.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>l&apos;ancien fichier ne peut pas être remplacé ; il est inchangé.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>ce n&apos;est pas un fichier ordinaire (c&apos;est un dossier, un périphérique ou un tube) ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>le fichier est en lecture seule ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>it cannot be written.</source>
        <translation>il ne peut pas être écrit.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load the game&apos;s table first: a script&apos;s text is read through it.</source>
        <translation>Chargez d&apos;abord la table du jeu : le texte d&apos;un script se lit à travers elle.</translation>
    </message>
    <message>
        <source>Cannot extract a script: %1</source>
        <translation>Impossible d&apos;extraire un script : %1</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>Impossible de lire %1.</translation>
    </message>
    <message>
        <source>&amp;Script...</source>
        <translation>&amp;Script...</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>impossible de créer un fichier dans son dossier.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>l&apos;écriture a échoué (le disque est-il plein ?) ; le fichier est inchangé.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>l&apos;ancien fichier ne peut pas être remplacé ; il est inchangé.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>ce n&apos;est pas un fichier ordinaire (c&apos;est un dossier, un périphérique ou un tube) ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>le fichier est en lecture seule ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossible d&apos;écrire la table dans %1 : c&apos;est le fichier ROM en cours de recherche.</translation>
    </message>
    <message>
        <source>Load &amp;table...</source>
        <translation>Charger une &amp;table...</translation>
    </message>
    <message>
        <source>&amp;Unload table</source>
        <translation>&amp;Décharger la table</translation>
    </message>
    <message>
        <source>Table &amp;window...</source>
        <translation>&amp;Fenêtre de table...</translation>
    </message>
    <message>
        <source>Table: %1</source>
        <translation>Table : %1</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Fichier de table</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>Impossible de lire la table %1.</translation>
    </message>
    <message>
        <source>Table conflicts</source>
        <translation>Conflits dans la table</translation>
    </message>
    <message>
        <source>The hit&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Les entrées du résultat sont en conflit avec la table chargée. Choisissez, pour chacune, ce qu&apos;il faut garder.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>In the table</source>
        <translation>Dans la table</translation>
    </message>
    <message>
        <source>From the hit</source>
        <translation>Du résultat</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>the table&apos;s entry</source>
        <translation>l&apos;entrée de la table</translation>
    </message>
    <message>
        <source>the hit&apos;s entry</source>
        <translation>l&apos;entrée du résultat</translation>
    </message>
    <message>
        <source>both</source>
        <translation>les deux</translation>
    </message>
    <message>
        <source>The entries of the several words clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Les entrées des plusieurs mots sont en conflit avec la table chargée. Choisissez, pour chacune, ce qu&apos;il faut garder.</translation>
    </message>
    <message>
        <source>The group&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Les entrées du groupe sont en conflit avec la table chargée. Choisissez, pour chacune, ce qu&apos;il faut garder.</translation>
    </message>
    <message>
        <source>From the words</source>
        <translation>Des mots</translation>
    </message>
    <message>
        <source>From the group</source>
        <translation>Du groupe</translation>
    </message>
    <message>
        <source>the new entry</source>
        <translation>la nouvelle entrée</translation>
    </message>
    <message>
        <source>its text stands under %1</source>
        <translation>son texte se trouve sous %1</translation>
    </message>
    <message>
        <source>Find pointers...</source>
        <translation>Chercher les pointeurs...</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>La bibliothèque de recherche est inutilisable : %1. Aucune recherche n&apos;a été effectuée.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>La recherche s&apos;est arrêtée : %1 a été déplacé, a changé de taille ou n&apos;a pas pu être lu pendant la recherche. Les résultats trouvés jusque-là sont conservés ; le reste du fichier n&apos;a pas été examiné.</translation>
    </message>
</context>
<context>
    <name>frmIndepthView</name>
    <message>
        <source>Find pointers...</source>
        <translation>Chercher les pointeurs...</translation>
    </message>
</context>
<context>
    <name>frmLanguages</name>
    <message>
        <source>%1
The settings apply until the program ends.</source>
        <translation>%1
Les réglages s’appliquent jusqu’à la fermeture du programme.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Recherche relative dans les fichiers ROM : trouve un mot stocké dans le codage de texte propre à un jeu.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FICHIER</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>Fichier ROM à ouvrir au démarrage.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FICHIER]</translation>
    </message>
</context>
<context>
    <name>varezor::completionwindow::SeveralWordsWindow</name>
    <message>
        <source>Several words and table completion</source>
        <translation>Plusieurs mots et complément de table</translation>
    </message>
    <message>
        <source>&amp;Words, one a line:</source>
        <translation>&amp;Mots, un par ligne :</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>&amp;Charger une liste...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Table completion</source>
        <translation>Complément de table</translation>
    </message>
    <message>
        <source>Search the words to see the encoding they agree on.</source>
        <translation>Recherchez les mots pour voir le codage sur lequel ils s&apos;accordent.</translation>
    </message>
    <message>
        <source>Entries it gives:</source>
        <translation>Entrées qui en découlent :</translation>
    </message>
    <message>
        <source>Proposed from the text around the hits:</source>
        <translation>Propositions tirées du texte autour des résultats :</translation>
    </message>
    <message>
        <source>Several words</source>
        <translation>Plusieurs mots</translation>
    </message>
    <message>
        <source>Word lists (*.txt)</source>
        <translation>Listes de mots (*.txt)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Cannot read the word list %1: no such file, or not a readable file.</source>
        <translation>Impossible de lire la liste de mots %1 : fichier introuvable ou illisible.</translation>
    </message>
    <message>
        <source>The word list %1 is not UTF-8 text (line %2); nothing was loaded.</source>
        <translation>La liste de mots %1 n&apos;est pas du texte UTF-8 (ligne %2) ; rien n&apos;a été chargé.</translation>
    </message>
    <message>
        <source>The word list %1 holds no word.</source>
        <translation>La liste de mots %1 ne contient aucun mot.</translation>
    </message>
    <message numerus="yes">
        <source>%n words loaded from %1.</source>
        <translation>
            <numerusform>%n mot chargé depuis %1.</numerusform>
            <numerusform>%n mots chargés depuis %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The word list is empty: type the words one a line, or load a list.</source>
        <translation>La liste de mots est vide : tapez les mots un par ligne ou chargez une liste.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters that Windows-1252 cannot write. Choose a character set in the Search menu to search it.</source>
        <translation>« %1 » contient des caractères que Windows-1252 ne peut pas écrire. Choisissez un jeu de caractères dans le menu Recherche pour le rechercher.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be searched: %2</source>
        <translation>Impossible de rechercher « %1 » : %2</translation>
    </message>
    <message numerus="yes">
        <source>Searching %n words...</source>
        <translation>
            <numerusform>Recherche de %n mot...</numerusform>
            <numerusform>Recherche de %n mots...</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Annulation...</translation>
    </message>
    <message>
        <source>Search cancelled.</source>
        <translation>Recherche annulée.</translation>
    </message>
    <message>
        <source>None of the words was found in %1 with the search choices in force.</source>
        <translation>Aucun des mots n&apos;a été trouvé dans %1 avec les choix de recherche en vigueur.</translation>
    </message>
    <message>
        <source>Not found: %1.</source>
        <translation>Introuvables : %1.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>End of string</source>
        <translation>Fin de chaîne</translation>
    </message>
    <message>
        <source>Line break</source>
        <translation>Saut de ligne</translation>
    </message>
    <message>
        <source>, little-endian</source>
        <translation>, petit-boutiste</translation>
    </message>
    <message>
        <source>, big-endian</source>
        <translation>, gros-boutiste</translation>
    </message>
    <message>
        <source>Encoding: %1 (%2-bit%3)</source>
        <translation>Codage : %1 (%2 bits%3)</translation>
    </message>
    <message>
        <source>%1 of %2 words agree on it, with %3 hits: %4</source>
        <translation>%1 mots sur %2 s&apos;accordent, avec %3 résultats : %4</translation>
    </message>
    <message>
        <source>Space: %1 (seen %2 times between words)</source>
        <translation>Espace : %1 (vu %2 fois entre des mots)</translation>
    </message>
    <message>
        <source>Space: none found</source>
        <translation>Espace : aucun trouvé</translation>
    </message>
    <message>
        <source>End of string: /%1 (seen %2 times after text)</source>
        <translation>Fin de chaîne : /%1 (vu %2 fois après du texte)</translation>
    </message>
    <message>
        <source>End of string: none found</source>
        <translation>Fin de chaîne : aucune trouvée</translation>
    </message>
    <message>
        <source>Line break: %1 (seen %2 times between text)</source>
        <translation>Saut de ligne : %1 (vu %2 fois entre du texte)</translation>
    </message>
    <message>
        <source>Line break: none found</source>
        <translation>Saut de ligne : aucun trouvé</translation>
    </message>
    <message>
        <source>&amp;Add to the loaded table...</source>
        <translation>&amp;Ajouter à la table chargée...</translation>
    </message>
    <message>
        <source>Sa&amp;ve as a table file...</source>
        <translation>Enre&amp;gistrer comme fichier de table...</translation>
    </message>
    <message>
        <source>The entries were added to the table.</source>
        <translation>Les entrées ont été ajoutées à la table.</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>Fichier de table</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossible d&apos;écrire la table dans %1 : c&apos;est le fichier ROM en cours de recherche.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>%1 enregistré.</translation>
    </message>
    <message>
        <source>No file is open: open a ROM file first, then search the words.</source>
        <translation>Aucun fichier n&apos;est ouvert : ouvrez d&apos;abord un fichier ROM, puis recherchez les mots.</translation>
    </message>
    <message>
        <source>Every word is one letter: such a word matches at every offset. Type longer words.</source>
        <translation>Chaque mot n&apos;a qu&apos;une lettre : un tel mot correspond à chaque offset. Tapez des mots plus longs.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits.</source>
        <translation>
            <numerusform>%n résultat.</numerusform>
            <numerusform>%n résultats.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out, as one letter matches at every offset: %1.</source>
        <translation>Laissés de côté, car une seule lettre correspond à chaque offset : %1.</translation>
    </message>
    <message>
        <source>The result was found in %1, which is no longer the open file: search again.</source>
        <translation>Le résultat a été trouvé dans %1, qui n&apos;est plus le fichier ouvert : relancez la recherche.</translation>
    </message>
    <message>
        <source>The search choices have changed since the words were searched: search again.</source>
        <translation>Les choix de recherche ont changé depuis la recherche des mots : relancez la recherche.</translation>
    </message>
</context>
<context>
    <name>varezor::hitsview::HitsView</name>
    <message>
        <source>Hits by encoding</source>
        <translation>Résultats par encodage</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Encodage</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Exemple</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Mots</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>How much the bytes around the hits read as text (0-100)</source>
        <translation>À quel point les octets autour des résultats se lisent comme du texte (0-100)</translation>
    </message>
    <message>
        <source>Show &amp;inconsistent hits</source>
        <translation>Afficher les résultats &amp;incohérents</translation>
    </message>
    <message>
        <source>Hits whose characters would share values</source>
        <translation>Résultats dont les caractères partageraient des valeurs</translation>
    </message>
    <message>
        <source>Show &amp;all hits</source>
        <translation>Afficher &amp;tous les résultats</translation>
    </message>
    <message>
        <source>Create &amp;table...</source>
        <translation>Créer une &amp;table...</translation>
    </message>
    <message>
        <source>Every character of the group&apos;s classes, into the loaded table or a new one</source>
        <translation>Chaque caractère des classes du groupe, dans la table chargée ou dans une nouvelle</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Hits by encoding...</source>
        <translation>&amp;Résultats par encodage...</translation>
    </message>
    <message>
        <source>All hits</source>
        <translation>Tous les résultats</translation>
    </message>
    <message>
        <source>%1 (%2-bit, little-endian)</source>
        <translation>%1 (%2 bits, petit-boutiste)</translation>
    </message>
    <message>
        <source>%1 (%2-bit, big-endian)</source>
        <translation>%1 (%2 bits, gros-boutiste)</translation>
    </message>
    <message>
        <source>%1 (inconsistent)</source>
        <translation>%1 (incohérent)</translation>
    </message>
    <message>
        <source>A search is running: its hits are grouped when it ends.</source>
        <translation>Une recherche est en cours : ses résultats seront groupés à la fin.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits grouped in %1.</source>
        <translation>
            <numerusform>%n résultat groupé en %1.</numerusform>
            <numerusform>%n résultats groupés en %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n encodings</source>
        <translation>
            <numerusform>%n encodage</numerusform>
            <numerusform>%n encodages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inconsistent hits left out.</source>
        <translation>
            <numerusform>%n résultat incohérent laissé de côté.</numerusform>
            <numerusform>%n résultats incohérents laissés de côté.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits of further encodings not grouped.</source>
        <translation>
            <numerusform>%n résultat d&apos;autres encodages non groupé.</numerusform>
            <numerusform>%n résultats d&apos;autres encodages non groupés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits whose file cannot be read left out.</source>
        <translation>
            <numerusform>%n résultat laissé de côté car son fichier ne peut être lu.</numerusform>
            <numerusform>%n résultats laissés de côté car leur fichier ne peut être lu.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group is inconsistent: %n characters share their values with others and are left out of the table: %1.</source>
        <translation>
            <numerusform>Le groupe est incohérent : %n caractère partage sa valeur avec d&apos;autres et reste hors de la table : %1.</numerusform>
            <numerusform>Le groupe est incohérent : %n caractères partagent leurs valeurs avec d&apos;autres et restent hors de la table : %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::scriptwindow::ScriptWindow</name>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filtre :</translation>
    </message>
    <message>
        <source>Free &amp;space:</source>
        <translation>E&amp;space libre :</translation>
    </message>
    <message>
        <source>&amp;Open script...</source>
        <translation>&amp;Ouvrir un script...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>&amp;Import translations...</source>
        <translation>&amp;Importer des traductions...</translation>
    </message>
    <message>
        <source>&amp;Export translations...</source>
        <translation>&amp;Exporter les traductions...</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation>&amp;Insérer...</translation>
    </message>
    <message>
        <source>&amp;Write new file...</source>
        <translation>É&amp;crire un nouveau fichier...</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Pointers</source>
        <translation>Pointeurs</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traduction</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Octets</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Script - %1</source>
        <translation>Script - %1</translation>
    </message>
    <message>
        <source>The script has unsaved edits. Save them?</source>
        <translation>Le script a des modifications non enregistrées. Les enregistrer ?</translation>
    </message>
    <message>
        <source>Cannot read the table %1: %2</source>
        <translation>Impossible de lire la table %1 : %2</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>Impossible de lire %1.</translation>
    </message>
    <message>
        <source>%1 is not a script: %2</source>
        <translation>%1 n&apos;est pas un script : %2</translation>
    </message>
    <message>
        <source>range</source>
        <translation>plage</translation>
    </message>
    <message>
        <source>no spelling</source>
        <translation>aucune graphie</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Will not write the script over %1: it is the ROM file.</source>
        <translation>Le script ne sera pas écrit sur %1 : c&apos;est le fichier ROM.</translation>
    </message>
    <message>
        <source>Translations</source>
        <translation>Traductions</translation>
    </message>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>Impossible d&apos;importer %1 : %2</translation>
    </message>
    <message>
        <source>not a .po or .csv file</source>
        <translation>ce n&apos;est pas un fichier .po ou .csv</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Importer %1</translation>
    </message>
    <message>
        <source>PO file</source>
        <translation>Fichier PO</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>Fichier CSV</translation>
    </message>
    <message>
        <source>Open the ROM file and a script first.</source>
        <translation>Ouvrez d&apos;abord le fichier ROM et un script.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a range FROM-TO of offsets.</source>
        <translation>« %1 » n&apos;est pas une plage DE-À de positions.</translation>
    </message>
    <message>
        <source>  string %1 moves from %2 to %3</source>
        <translation>  la chaîne %1 passe de %2 à %3</translation>
    </message>
    <message>
        <source>String %1 (at %2) needs %3 bytes and had %4: it does not fit.</source>
        <translation>La chaîne %1 (à %2) a besoin de %3 octets et en avait %4 : elle ne tient pas.</translation>
    </message>
    <message>
        <source>Nothing is written until you choose Write new file.</source>
        <translation>Rien n&apos;est écrit tant que vous ne choisissez pas Écrire un nouveau fichier.</translation>
    </message>
    <message>
        <source>The script cannot be inserted as it is; nothing was written.</source>
        <translation>Le script ne peut pas être inséré tel quel ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>ROM file</source>
        <translation>Fichier ROM</translation>
    </message>
    <message>
        <source>Will not write over %1: it is the ROM file the script comes from.</source>
        <translation>%1 ne sera pas écrasé : c&apos;est le fichier ROM d&apos;où vient le script.</translation>
    </message>
    <message>
        <source>%1 written.</source>
        <translation>%1 écrit.</translation>
    </message>
    <message numerus="yes">
        <source>pointers at %1 (%n)</source>
        <translation>
            <numerusform>pointeurs à %1 (%n)</numerusform>
            <numerusform>pointeurs à %1 (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Block %1: %n strings, %2 of %3 bytes used, %4 moved</source>
        <translation>
            <numerusform>Bloc %1 : %n chaîne, %2 octets utilisés sur %3, %4 déplacées</numerusform>
            <numerusform>Bloc %1 : %n chaînes, %2 octets utilisés sur %3, %4 déplacées</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchCommands</name>
    <message>
        <source>Create &amp;patch...</source>
        <translation>Créer un &amp;patch...</translation>
    </message>
    <message>
        <source>Appl&amp;y patch...</source>
        <translation>Appli&amp;quer un patch...</translation>
    </message>
    <message>
        <source>ROM &amp;info...</source>
        <translation>&amp;Informations sur la ROM...</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchWindow</name>
    <message>
        <source>Create patch</source>
        <translation>Créer un patch</translation>
    </message>
    <message>
        <source>Apply patch</source>
        <translation>Appliquer un patch</translation>
    </message>
    <message>
        <source>&amp;Original file:</source>
        <translation>Fichier &amp;original :</translation>
    </message>
    <message>
        <source>&amp;Modified file:</source>
        <translation>Fichier &amp;modifié :</translation>
    </message>
    <message>
        <source>&amp;Patch:</source>
        <translation>&amp;Patch :</translation>
    </message>
    <message>
        <source>&amp;Save patch as:</source>
        <translation>&amp;Enregistrer le patch sous :</translation>
    </message>
    <message>
        <source>&amp;Save result as:</source>
        <translation>&amp;Enregistrer le résultat sous :</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format :</translation>
    </message>
    <message>
        <source>&amp;Ignore checksums (apply to another version of the original)</source>
        <translation>&amp;Ignorer les sommes de contrôle (appliquer à une autre version de l&apos;original)</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Créer</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups</source>
        <translation>Patchs|*.bps;*.ips;*.ups</translation>
    </message>
    <message>
        <source>All files|*.*</source>
        <translation>Tous les fichiers|*.*</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups|All files|*.*</source>
        <translation>Patchs|*.bps;*.ips;*.ups|Tous les fichiers|*.*</translation>
    </message>
    <message>
        <source>-patched</source>
        <translation>-patché</translation>
    </message>
    <message>
        <source>The original file is %1 bytes; the patch was made from a file of %2 bytes.</source>
        <translation>Le fichier original fait %1 octets ; le patch a été créé à partir d&apos;un fichier de %2 octets.</translation>
    </message>
    <message>
        <source>The original file&apos;s CRC32 is %1; the patch was made from a file whose CRC32 is %2.</source>
        <translation>Le CRC32 du fichier original est %1 ; le patch a été créé à partir d&apos;un fichier dont le CRC32 est %2.</translation>
    </message>
    <message>
        <source>This is not a BPS, IPS or UPS patch.</source>
        <translation>Ce n&apos;est pas un patch BPS, IPS ou UPS.</translation>
    </message>
    <message>
        <source>The output would replace one of the input files. Choose another name.</source>
        <translation>La sortie remplacerait l&apos;un des fichiers d&apos;entrée. Choisissez un autre nom.</translation>
    </message>
    <message>
        <source>A file cannot be read.</source>
        <translation>Un fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The output cannot be written.</source>
        <translation>La sortie ne peut pas être écrite.</translation>
    </message>
    <message>
        <source>IPS cannot hold a file larger than 16 MiB. Choose BPS or UPS.</source>
        <translation>IPS ne peut pas contenir un fichier de plus de 16 Mio. Choisissez BPS ou UPS.</translation>
    </message>
    <message>
        <source>The patch is damaged (%1).</source>
        <translation>Le patch est endommagé (%1).</translation>
    </message>
    <message>
        <source>Fill in the three files first.</source>
        <translation>Indiquez d&apos;abord les trois fichiers.</translation>
    </message>
    <message>
        <source>%1 patch written: %2 (%3 bytes).</source>
        <translation>Patch %1 écrit : %2 (%3 octets).</translation>
    </message>
    <message>
        <source>%1 patch applied: %2 written (%3 bytes, CRC32 %4).</source>
        <translation>Patch %1 appliqué : %2 écrit (%3 octets, CRC32 %4).</translation>
    </message>
    <message>
        <source>The checksums did not match; the result may not work.</source>
        <translation>Les sommes de contrôle ne correspondaient pas ; le résultat risque de ne pas fonctionner.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Rien n&apos;a été écrit.</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::RomInfoWindow</name>
    <message>
        <source>ROM info</source>
        <translation>Informations sur la ROM</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation>Aucun fichier n&apos;est ouvert.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Fichier : %1</translation>
    </message>
    <message>
        <source>Platform: %1</source>
        <translation>Plateforme : %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>Mapping: %1</source>
        <translation>Adressage : %1</translation>
    </message>
    <message>
        <source>Copier header: %1 bytes</source>
        <translation>En-tête de copieur : %1 octets</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Titre : %1</translation>
    </message>
    <message>
        <source>%1: %2 (valid)</source>
        <translation>%1 : %2 (valide)</translation>
    </message>
    <message>
        <source>%1: stored %2, should be %3 (wrong)</source>
        <translation>%1 : enregistré %2, devrait être %3 (faux)</translation>
    </message>
</context>
<context>
    <name>varezor::pointerswindow::PointersWindow</name>
    <message>
        <source>E&amp;xtract script...</source>
        <translation>E&amp;xtraire un script...</translation>
    </message>
    <message>
        <source>Find pointers</source>
        <translation>Chercher les pointeurs</translation>
    </message>
    <message>
        <source>&amp;Mapping:</source>
        <translation>&amp;Correspondance :</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Largeur :</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>&amp;Byte order:</source>
        <translation>&amp;Ordre des octets :</translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation>petit-boutiste</translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation>gros-boutiste</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Chercher</translation>
    </message>
    <message>
        <source>&amp;Pointers (double-click shows one in a detail view):</source>
        <translation>&amp;Pointeurs (un double-clic en montre un dans une vue détaillée) :</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Machine address</source>
        <translation>Adresse machine</translation>
    </message>
    <message>
        <source>Pointer &amp;tables holding them:</source>
        <translation>&amp;Tables de pointeurs qui les contiennent :</translation>
    </message>
    <message>
        <source>At</source>
        <translation>À</translation>
    </message>
    <message>
        <source>Stride</source>
        <translation>Pas</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Strings explained</source>
        <translation>Chaînes expliquées</translation>
    </message>
    <message>
        <source>Target: offset %1 of %2</source>
        <translation>Cible : position %1 de %2</translation>
    </message>
    <message>
        <source>%1 pointers, %2 tables</source>
        <translation>%1 pointeurs, %2 tables</translation>
    </message>
    <message>
        <source>From the file&apos;s header: %1</source>
        <translation>D&apos;après l&apos;en-tête du fichier : %1</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>only the first %1 are listed</source>
        <translation>seuls les %1 premiers sont listés</translation>
    </message>
    <message>
        <source>%1 could not be read to the end</source>
        <translation>%1 n&apos;a pas pu être lu jusqu&apos;au bout</translation>
    </message>
    <message>
        <source>tables are looked for in files up to 64 MiB</source>
        <translation>les tables sont cherchées dans les fichiers jusqu&apos;à 64 Mio</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableModel</name>
    <message>
        <source>normal</source>
        <translation>normale</translation>
    </message>
    <message>
        <source>end</source>
        <translation>fin</translation>
    </message>
    <message>
        <source>linked</source>
        <translation>liée</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>bascule</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>modification</translation>
    </message>
    <message>
        <source>add row</source>
        <translation>ajout de ligne</translation>
    </message>
    <message>
        <source>delete rows</source>
        <translation>suppression de lignes</translation>
    </message>
    <message>
        <source>Another row holds this key or this text.</source>
        <translation>Une autre ligne a cette clé ou ce texte.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>A key needs at least one byte: two hex digits.</source>
        <translation>Une clé a besoin d&apos;au moins un octet : deux chiffres hexadécimaux.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; holds a character that is not a hex digit (0-9, A-F).</source>
        <translation>La clé « %1 » contient un caractère qui n&apos;est pas un chiffre hexadécimal (0-9, A-F).</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; has an odd number of hex digits: each byte takes two.</source>
        <translation>La clé « %1 » a un nombre impair de chiffres hexadécimaux : chaque octet en prend deux.</translation>
    </message>
    <message>
        <source>A text cannot hold a line break; an end text writes one as \n.</source>
        <translation>Un texte ne peut pas contenir de saut de ligne ; un texte de fin l&apos;écrit \n.</translation>
    </message>
    <message>
        <source>This entry needs a text.</source>
        <translation>Cette entrée a besoin d&apos;un texte.</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableWindow</name>
    <message>
        <source>Filter by key, text or kind</source>
        <translation>Filtrer par clé, texte ou type</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Ajouter une ligne</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>Supprimer les lignes</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrée</numerusform>
            <numerusform>%n entrées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows in conflict</source>
        <translation>
            <numerusform>%n ligne en conflit</numerusform>
            <numerusform>%n lignes en conflit</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>Impossible de lire la table %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>New table</source>
        <translation>Nouvelle table</translation>
    </message>
    <message>
        <source>Table - %1</source>
        <translation>Table - %1</translation>
    </message>
    <message>
        <source>The table %1 has unsaved edits. Save them?</source>
        <translation>La table %1 a des modifications non enregistrées. Les enregistrer ?</translation>
    </message>
    <message>
        <source>row %1: the key %2 is on row %3 already</source>
        <translation>ligne %1 : la clé %2 est déjà à la ligne %3</translation>
    </message>
    <message>
        <source>row %1: the entry is incomplete</source>
        <translation>ligne %1 : l&apos;entrée est incomplète</translation>
    </message>
    <message>
        <source>The table is not saved: a table file holds one entry per key, and these rows cannot be written: %1. Change or delete them, then save again.</source>
        <translation>La table n&apos;est pas enregistrée : un fichier de table a une entrée par clé, et ces lignes ne peuvent pas être écrites : %1. Modifiez-les ou supprimez-les, puis enregistrez à nouveau.</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossible d&apos;écrire la table dans %1 : c&apos;est le fichier ROM en cours de recherche.</translation>
    </message>
</context>
</TS>
