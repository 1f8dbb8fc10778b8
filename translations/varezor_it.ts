<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>ExtendedSearch</name>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Cerca</translation>
    </message>
    <message>
        <source>&amp;Character set</source>
        <translation>Set di &amp;caratteri</translation>
    </message>
    <message>
        <source>&amp;Latin (A-Z, a-z, 0-9)</source>
        <translation>&amp;Latino (A-Z, a-z, 0-9)</translation>
    </message>
    <message>
        <source>&amp;Hiragana (gojuon order)</source>
        <translation>&amp;Hiragana (ordine gojūon)</translation>
    </message>
    <message>
        <source>&amp;Katakana (gojuon order)</source>
        <translation>&amp;Katakana (ordine gojūon)</translation>
    </message>
    <message>
        <source>Hiragana (&amp;Unicode order)</source>
        <translation>Hiragana (ordine &amp;Unicode)</translation>
    </message>
    <message>
        <source>Katakana (U&amp;nicode order)</source>
        <translation>Katakana (ordine U&amp;nicode)</translation>
    </message>
    <message>
        <source>C&amp;yrillic</source>
        <translation>C&amp;irillico</translation>
    </message>
    <message>
        <source>From &amp;file...</source>
        <translation>Da &amp;file...</translation>
    </message>
    <message>
        <source>&amp;Dakuten</source>
        <translation>&amp;Dakuten</translation>
    </message>
    <message>
        <source>&amp;Own values (が is a character of its own)</source>
        <translation>Valori &amp;propri (が è un carattere a sé)</translation>
    </message>
    <message>
        <source>&amp;Mark after the kana (か then ゛)</source>
        <translation>&amp;Segno dopo il kana (か poi ゛)</translation>
    </message>
    <message>
        <source>&amp;Ignored (が stored as か)</source>
        <translation>&amp;Ignorato (が memorizzato come か)</translation>
    </message>
    <message>
        <source>&amp;Whole values</source>
        <translation>Valori &amp;interi</translation>
    </message>
    <message>
        <source>&amp;Off (the tab&apos;s 8- or 16-bit search)</source>
        <translation>&amp;No (la ricerca a 8 o 16 bit della scheda)</translation>
    </message>
    <message>
        <source>16-bit, &amp;little-endian</source>
        <translation>16 bit, &amp;little-endian</translation>
    </message>
    <message>
        <source>16-bit, &amp;big-endian</source>
        <translation>16 bit, &amp;big-endian</translation>
    </message>
    <message>
        <source>32-bit, l&amp;ittle-endian</source>
        <translation>32 bit, l&amp;ittle-endian</translation>
    </message>
    <message>
        <source>32-bit, bi&amp;g-endian</source>
        <translation>32 bit, bi&amp;g-endian</translation>
    </message>
    <message>
        <source>The choice holds until the program ends.</source>
        <translation>La scelta vale fino alla chiusura del programma.</translation>
    </message>
    <message>
        <source>Character sets (*.txt)|*.txt|All files|*.*</source>
        <translation>Set di caratteri (*.txt)|*.txt|Tutti i file|*.*</translation>
    </message>
    <message>
        <source>The character set stays as it was.</source>
        <translation>Il set di caratteri resta quello di prima.</translation>
    </message>
    <message>
        <source>The word cannot be searched: %1</source>
        <translation>La parola non può essere cercata: %1</translation>
    </message>
    <message>
        <source>The word&apos;s letters lie further apart than %1-bit values reach: nothing can match.</source>
        <translation>Le lettere della parola sono più distanti di quanto coprano i valori a %1 bit: nessuna corrispondenza possibile.</translation>
    </message>
    <message>
        <source>Se&amp;veral words...</source>
        <translation>Più &amp;parole...</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>Cannot read %1: no such file.</source>
        <translation>Impossibile leggere %1: il file non esiste.</translation>
    </message>
    <message>
        <source>Cannot read %1: not a regular file.</source>
        <translation>Impossibile leggere %1: non è un file normale.</translation>
    </message>
    <message>
        <source>Cannot read %1: the file cannot be opened for reading.</source>
        <translation>Impossibile leggere %1: il file non si può aprire in lettura.</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: %3</source>
        <translation>Lettura di %1 non riuscita all&apos;offset %2: %3</translation>
    </message>
    <message>
        <source>Reading %1 failed at offset %2: the file shrank.</source>
        <translation>Lettura di %1 non riuscita all&apos;offset %2: il file si è accorciato.</translation>
    </message>
    <message>
        <source>the word must not be empty</source>
        <translation>la parola non può essere vuota</translation>
    </message>
    <message>
        <source>the word is not UTF-8 text</source>
        <translation>la parola non è testo UTF-8</translation>
    </message>
    <message>
        <source>the word has no character of the set &quot;%1&quot;, so it would match everywhere</source>
        <translation>la parola non ha alcun carattere del set «%1», quindi corrisponderebbe ovunque</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>non si può creare un file nella sua cartella.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>scrittura non riuscita (il disco è pieno?); il file è rimasto invariato.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>il file esistente non può essere sostituito; è rimasto invariato.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>non è un file normale (è una cartella, un dispositivo o una pipe); non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>il file è di sola lettura; non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>it cannot be written.</source>
        <translation>non si può scrivere.</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Load the game&apos;s table first: a script&apos;s text is read through it.</source>
        <translation>Carica prima la tabella del gioco: il testo di uno script si legge attraverso di essa.</translation>
    </message>
    <message>
        <source>Cannot extract a script: %1</source>
        <translation>Impossibile estrarre uno script: %1</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>Impossibile leggere %1.</translation>
    </message>
    <message>
        <source>&amp;Script...</source>
        <translation>&amp;Script...</translation>
    </message>
    <message>
        <source>a file cannot be created in its folder.</source>
        <translation>non si può creare un file nella sua cartella.</translation>
    </message>
    <message>
        <source>writing failed (is the disk full?); the file is unchanged.</source>
        <translation>scrittura non riuscita (il disco è pieno?); il file è rimasto invariato.</translation>
    </message>
    <message>
        <source>the old file cannot be replaced; it is unchanged.</source>
        <translation>il file esistente non può essere sostituito; è rimasto invariato.</translation>
    </message>
    <message>
        <source>it is not a regular file (a folder, a device or a pipe); nothing was changed.</source>
        <translation>non è un file normale (è una cartella, un dispositivo o una pipe); non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>the file is read-only; nothing was changed.</source>
        <translation>il file è di sola lettura; non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossibile scrivere la tabella in %1: è il file ROM in cui si sta cercando.</translation>
    </message>
    <message>
        <source>Load &amp;table...</source>
        <translation>Carica &amp;tabella...</translation>
    </message>
    <message>
        <source>&amp;Unload table</source>
        <translation>&amp;Scarica tabella</translation>
    </message>
    <message>
        <source>Table &amp;window...</source>
        <translation>&amp;Finestra tabella...</translation>
    </message>
    <message>
        <source>Table: %1</source>
        <translation>Tabella: %1</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>File tabella</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>Impossibile leggere la tabella %1.</translation>
    </message>
    <message>
        <source>Table conflicts</source>
        <translation>Conflitti nella tabella</translation>
    </message>
    <message>
        <source>The hit&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Le voci del risultato sono in conflitto con la tabella caricata. Scegli, per ciascuna, cosa tenere.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Chiave</translation>
    </message>
    <message>
        <source>In the table</source>
        <translation>Nella tabella</translation>
    </message>
    <message>
        <source>From the hit</source>
        <translation>Dal risultato</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Tieni</translation>
    </message>
    <message>
        <source>the table&apos;s entry</source>
        <translation>la voce della tabella</translation>
    </message>
    <message>
        <source>the hit&apos;s entry</source>
        <translation>la voce del risultato</translation>
    </message>
    <message>
        <source>both</source>
        <translation>entrambe</translation>
    </message>
    <message>
        <source>The entries of the several words clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Le voci delle più parole sono in conflitto con la tabella caricata. Scegli, per ciascuna, cosa tenere.</translation>
    </message>
    <message>
        <source>The group&apos;s entries clash with the loaded table. Choose, for each, what to keep.</source>
        <translation>Le voci del gruppo sono in conflitto con la tabella caricata. Scegli, per ciascuna, cosa tenere.</translation>
    </message>
    <message>
        <source>From the words</source>
        <translation>Dalle parole</translation>
    </message>
    <message>
        <source>From the group</source>
        <translation>Dal gruppo</translation>
    </message>
    <message>
        <source>the new entry</source>
        <translation>la voce nuova</translation>
    </message>
    <message>
        <source>its text stands under %1</source>
        <translation>il suo testo sta sotto %1</translation>
    </message>
    <message>
        <source>Find pointers...</source>
        <translation>Trova puntatori...</translation>
    </message>
</context>
<context>
    <name>GuiEngineHost</name>
    <message>
        <source>The search library cannot be used: %1. No search was made.</source>
        <translation>La libreria di ricerca non può essere usata: %1. Non è stata eseguita alcuna ricerca.</translation>
    </message>
    <message>
        <source>The search stopped: %1 was moved, changed its size or could not be read while it was searched. The hits found before are kept; the rest of the file was not searched.</source>
        <translation>La ricerca si è interrotta: durante la ricerca %1 è stato spostato, ha cambiato dimensione o non è stato possibile leggerlo. I risultati trovati finora sono conservati; il resto del file non è stato esaminato.</translation>
    </message>
</context>
<context>
    <name>frmIndepthView</name>
    <message>
        <source>Find pointers...</source>
        <translation>Trova puntatori...</translation>
    </message>
</context>
<context>
    <name>frmLanguages</name>
    <message>
        <source>%1
The settings apply until the program ends.</source>
        <translation>%1
Le impostazioni valgono fino alla chiusura del programma.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Relative search in ROM files: finds a word stored in a game&apos;s own text encoding.</source>
        <translation>Ricerca relativa nei file ROM: trova una parola memorizzata nella codifica del testo propria di un gioco.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>ROM file to open at start.</source>
        <translation>File ROM da aprire all&apos;avvio.</translation>
    </message>
    <message>
        <source>[FILE]</source>
        <translation>[FILE]</translation>
    </message>
</context>
<context>
    <name>varezor::completionwindow::SeveralWordsWindow</name>
    <message>
        <source>Several words and table completion</source>
        <translation>Più parole e completamento della tabella</translation>
    </message>
    <message>
        <source>&amp;Words, one a line:</source>
        <translation>&amp;Parole, una per riga:</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>Carica &amp;elenco...</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Cerca</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>Table completion</source>
        <translation>Completamento della tabella</translation>
    </message>
    <message>
        <source>Search the words to see the encoding they agree on.</source>
        <translation>Cerca le parole per vedere la codifica su cui concordano.</translation>
    </message>
    <message>
        <source>Entries it gives:</source>
        <translation>Voci che ne derivano:</translation>
    </message>
    <message>
        <source>Proposed from the text around the hits:</source>
        <translation>Proposte dal testo attorno ai risultati:</translation>
    </message>
    <message>
        <source>Several words</source>
        <translation>Più parole</translation>
    </message>
    <message>
        <source>Word lists (*.txt)</source>
        <translation>Elenchi di parole (*.txt)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>Cannot read the word list %1: no such file, or not a readable file.</source>
        <translation>Impossibile leggere l&apos;elenco di parole %1: il file non esiste o non è leggibile.</translation>
    </message>
    <message>
        <source>The word list %1 is not UTF-8 text (line %2); nothing was loaded.</source>
        <translation>L&apos;elenco di parole %1 non è testo UTF-8 (riga %2); non è stato caricato nulla.</translation>
    </message>
    <message>
        <source>The word list %1 holds no word.</source>
        <translation>L&apos;elenco di parole %1 non contiene parole.</translation>
    </message>
    <message numerus="yes">
        <source>%n words loaded from %1.</source>
        <translation>
            <numerusform>%n parola caricata da %1.</numerusform>
            <numerusform>%n parole caricate da %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The word list is empty: type the words one a line, or load a list.</source>
        <translation>L&apos;elenco di parole è vuoto: scrivi le parole una per riga o carica un elenco.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters that Windows-1252 cannot write. Choose a character set in the Search menu to search it.</source>
        <translation>«%1» contiene caratteri che Windows-1252 non può scrivere. Scegli un set di caratteri nel menu Cerca per cercarla.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be searched: %2</source>
        <translation>Impossibile cercare «%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>Searching %n words...</source>
        <translation>
            <numerusform>Ricerca di %n parola...</numerusform>
            <numerusform>Ricerca di %n parole...</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Annullamento...</translation>
    </message>
    <message>
        <source>Search cancelled.</source>
        <translation>Ricerca annullata.</translation>
    </message>
    <message>
        <source>None of the words was found in %1 with the search choices in force.</source>
        <translation>Nessuna delle parole è stata trovata in %1 con le scelte di ricerca attuali.</translation>
    </message>
    <message>
        <source>Not found: %1.</source>
        <translation>Non trovate: %1.</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>End of string</source>
        <translation>Fine stringa</translation>
    </message>
    <message>
        <source>Line break</source>
        <translation>A capo</translation>
    </message>
    <message>
        <source>, little-endian</source>
        <translation>, little-endian</translation>
    </message>
    <message>
        <source>, big-endian</source>
        <translation>, big-endian</translation>
    </message>
    <message>
        <source>Encoding: %1 (%2-bit%3)</source>
        <translation>Codifica: %1 (%2 bit%3)</translation>
    </message>
    <message>
        <source>%1 of %2 words agree on it, with %3 hits: %4</source>
        <translation>%1 parole su %2 concordano, con %3 risultati: %4</translation>
    </message>
    <message>
        <source>Space: %1 (seen %2 times between words)</source>
        <translation>Spazio: %1 (visto %2 volte tra parole)</translation>
    </message>
    <message>
        <source>Space: none found</source>
        <translation>Spazio: nessuno trovato</translation>
    </message>
    <message>
        <source>End of string: /%1 (seen %2 times after text)</source>
        <translation>Fine stringa: /%1 (visto %2 volte dopo il testo)</translation>
    </message>
    <message>
        <source>End of string: none found</source>
        <translation>Fine stringa: nessuna trovata</translation>
    </message>
    <message>
        <source>Line break: %1 (seen %2 times between text)</source>
        <translation>A capo: %1 (visto %2 volte tra il testo)</translation>
    </message>
    <message>
        <source>Line break: none found</source>
        <translation>A capo: nessuno trovato</translation>
    </message>
    <message>
        <source>&amp;Add to the loaded table...</source>
        <translation>A&amp;ggiungi alla tabella caricata...</translation>
    </message>
    <message>
        <source>Sa&amp;ve as a table file...</source>
        <translation>Sal&amp;va come file tabella...</translation>
    </message>
    <message>
        <source>The entries were added to the table.</source>
        <translation>Le voci sono state aggiunte alla tabella.</translation>
    </message>
    <message>
        <source>Table file</source>
        <translation>File tabella</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossibile scrivere la tabella in %1: è il file ROM in cui si sta cercando.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>Saved %1.</source>
        <translation>Salvato %1.</translation>
    </message>
    <message>
        <source>No file is open: open a ROM file first, then search the words.</source>
        <translation>Nessun file aperto: apri prima un file ROM, poi cerca le parole.</translation>
    </message>
    <message>
        <source>Every word is one letter: such a word matches at every offset. Type longer words.</source>
        <translation>Ogni parola ha una sola lettera: una parola così corrisponde a ogni offset. Scrivi parole più lunghe.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits.</source>
        <translation>
            <numerusform>%n risultato.</numerusform>
            <numerusform>%n risultati.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out, as one letter matches at every offset: %1.</source>
        <translation>Escluse, perché una sola lettera corrisponde a ogni offset: %1.</translation>
    </message>
    <message>
        <source>The result was found in %1, which is no longer the open file: search again.</source>
        <translation>Il risultato è stato trovato in %1, che non è più il file aperto: cerca di nuovo.</translation>
    </message>
    <message>
        <source>The search choices have changed since the words were searched: search again.</source>
        <translation>Le opzioni di ricerca sono cambiate dalla ricerca delle parole: cerca di nuovo.</translation>
    </message>
</context>
<context>
    <name>varezor::hitsview::HitsView</name>
    <message>
        <source>Hits by encoding</source>
        <translation>Risultati per codifica</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Codifica</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Risultati</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punteggio</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Esempio</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Parole</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>How much the bytes around the hits read as text (0-100)</source>
        <translation>Quanto i byte intorno ai risultati si leggono come testo (0-100)</translation>
    </message>
    <message>
        <source>Show &amp;inconsistent hits</source>
        <translation>Mostra risultati &amp;incoerenti</translation>
    </message>
    <message>
        <source>Hits whose characters would share values</source>
        <translation>Risultati i cui caratteri condividerebbero dei valori</translation>
    </message>
    <message>
        <source>Show &amp;all hits</source>
        <translation>Mostra &amp;tutti i risultati</translation>
    </message>
    <message>
        <source>Create &amp;table...</source>
        <translation>Crea t&amp;abella...</translation>
    </message>
    <message>
        <source>Every character of the group&apos;s classes, into the loaded table or a new one</source>
        <translation>Ogni carattere delle classi del gruppo, nella tabella caricata o in una nuova</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Chiudi</translation>
    </message>
    <message>
        <source>&amp;Hits by encoding...</source>
        <translation>&amp;Risultati per codifica...</translation>
    </message>
    <message>
        <source>All hits</source>
        <translation>Tutti i risultati</translation>
    </message>
    <message>
        <source>%1 (%2-bit, little-endian)</source>
        <translation>%1 (%2 bit, little-endian)</translation>
    </message>
    <message>
        <source>%1 (%2-bit, big-endian)</source>
        <translation>%1 (%2 bit, big-endian)</translation>
    </message>
    <message>
        <source>%1 (inconsistent)</source>
        <translation>%1 (incoerente)</translation>
    </message>
    <message>
        <source>A search is running: its hits are grouped when it ends.</source>
        <translation>È in corso una ricerca: i suoi risultati saranno raggruppati al termine.</translation>
    </message>
    <message numerus="yes">
        <source>%n hits grouped in %1.</source>
        <translation>
            <numerusform>%n risultato raggruppato in %1.</numerusform>
            <numerusform>%n risultati raggruppati in %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n encodings</source>
        <translation>
            <numerusform>%n codifica</numerusform>
            <numerusform>%n codifiche</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n inconsistent hits left out.</source>
        <translation>
            <numerusform>%n risultato incoerente escluso.</numerusform>
            <numerusform>%n risultati incoerenti esclusi.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits of further encodings not grouped.</source>
        <translation>
            <numerusform>%n risultato di altre codifiche non raggruppato.</numerusform>
            <numerusform>%n risultati di altre codifiche non raggruppati.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hits whose file cannot be read left out.</source>
        <translation>
            <numerusform>%n risultato escluso perché il suo file non si può leggere.</numerusform>
            <numerusform>%n risultati esclusi perché il loro file non si può leggere.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The group is inconsistent: %n characters share their values with others and are left out of the table: %1.</source>
        <translation>
            <numerusform>Il gruppo è incoerente: %n carattere condivide il suo valore con altri ed è escluso dalla tabella: %1.</numerusform>
            <numerusform>Il gruppo è incoerente: %n caratteri condividono i loro valori con altri e sono esclusi dalla tabella: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::scriptwindow::ScriptWindow</name>
    <message>
        <source>&amp;Filter:</source>
        <translation>&amp;Filtro:</translation>
    </message>
    <message>
        <source>Free &amp;space:</source>
        <translation>&amp;Spazio libero:</translation>
    </message>
    <message>
        <source>&amp;Open script...</source>
        <translation>&amp;Apri script...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Salva &amp;come...</translation>
    </message>
    <message>
        <source>&amp;Import translations...</source>
        <translation>&amp;Importa traduzioni...</translation>
    </message>
    <message>
        <source>&amp;Export translations...</source>
        <translation>&amp;Esporta traduzioni...</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annulla</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Ripeti</translation>
    </message>
    <message>
        <source>&amp;Insert...</source>
        <translation>&amp;Inserisci...</translation>
    </message>
    <message>
        <source>&amp;Write new file...</source>
        <translation>&amp;Scrivi nuovo file...</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Pointers</source>
        <translation>Puntatori</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traduzione</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Room</source>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Senza titolo</translation>
    </message>
    <message>
        <source>Script - %1</source>
        <translation>Script - %1</translation>
    </message>
    <message>
        <source>The script has unsaved edits. Save them?</source>
        <translation>Lo script ha modifiche non salvate. Salvarle?</translation>
    </message>
    <message>
        <source>Cannot read the table %1: %2</source>
        <translation>Impossibile leggere la tabella %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1.</source>
        <translation>Impossibile leggere %1.</translation>
    </message>
    <message>
        <source>%1 is not a script: %2</source>
        <translation>%1 non è uno script: %2</translation>
    </message>
    <message>
        <source>range</source>
        <translation>intervallo</translation>
    </message>
    <message>
        <source>no spelling</source>
        <translation>non scrivibile</translation>
    </message>
    <message>
        <source>Script</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>Will not write the script over %1: it is the ROM file.</source>
        <translation>Lo script non verrà scritto su %1: è il file ROM.</translation>
    </message>
    <message>
        <source>Translations</source>
        <translation>Traduzioni</translation>
    </message>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>Impossibile importare %1: %2</translation>
    </message>
    <message>
        <source>not a .po or .csv file</source>
        <translation>non è un file .po o .csv</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Importa %1</translation>
    </message>
    <message>
        <source>PO file</source>
        <translation>File PO</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>File CSV</translation>
    </message>
    <message>
        <source>Open the ROM file and a script first.</source>
        <translation>Apri prima il file ROM e uno script.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a range FROM-TO of offsets.</source>
        <translation>«%1» non è un intervallo DA-A di posizioni.</translation>
    </message>
    <message>
        <source>  string %1 moves from %2 to %3</source>
        <translation>  la stringa %1 passa da %2 a %3</translation>
    </message>
    <message>
        <source>String %1 (at %2) needs %3 bytes and had %4: it does not fit.</source>
        <translation>La stringa %1 (a %2) richiede %3 byte e ne aveva %4: non entra.</translation>
    </message>
    <message>
        <source>Nothing is written until you choose Write new file.</source>
        <translation>Nulla viene scritto finché non scegli Scrivi nuovo file.</translation>
    </message>
    <message>
        <source>The script cannot be inserted as it is; nothing was written.</source>
        <translation>Lo script non può essere inserito così com&apos;è; non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>ROM file</source>
        <translation>File ROM</translation>
    </message>
    <message>
        <source>Will not write over %1: it is the ROM file the script comes from.</source>
        <translation>%1 non verrà sovrascritto: è il file ROM da cui proviene lo script.</translation>
    </message>
    <message>
        <source>%1 written.</source>
        <translation>%1 scritto.</translation>
    </message>
    <message numerus="yes">
        <source>pointers at %1 (%n)</source>
        <translation>
            <numerusform>puntatori a %1 (%n)</numerusform>
            <numerusform>puntatori a %1 (%n)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Block %1: %n strings, %2 of %3 bytes used, %4 moved</source>
        <translation>
            <numerusform>Blocco %1: %n stringa, %2 di %3 byte usati, %4 spostate</numerusform>
            <numerusform>Blocco %1: %n stringhe, %2 di %3 byte usati, %4 spostate</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchCommands</name>
    <message>
        <source>Create &amp;patch...</source>
        <translation>Crea &amp;patch...</translation>
    </message>
    <message>
        <source>Appl&amp;y patch...</source>
        <translation>Appli&amp;ca patch...</translation>
    </message>
    <message>
        <source>ROM &amp;info...</source>
        <translation>&amp;Informazioni ROM...</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::PatchWindow</name>
    <message>
        <source>Create patch</source>
        <translation>Crea patch</translation>
    </message>
    <message>
        <source>Apply patch</source>
        <translation>Applica patch</translation>
    </message>
    <message>
        <source>&amp;Original file:</source>
        <translation>File &amp;originale:</translation>
    </message>
    <message>
        <source>&amp;Modified file:</source>
        <translation>File &amp;modificato:</translation>
    </message>
    <message>
        <source>&amp;Patch:</source>
        <translation>&amp;Patch:</translation>
    </message>
    <message>
        <source>&amp;Save patch as:</source>
        <translation>&amp;Salva patch come:</translation>
    </message>
    <message>
        <source>&amp;Save result as:</source>
        <translation>&amp;Salva risultato come:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Formato:</translation>
    </message>
    <message>
        <source>&amp;Ignore checksums (apply to another version of the original)</source>
        <translation>&amp;Ignora i checksum (applica a un&apos;altra versione dell&apos;originale)</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Crea</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Applica</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups</source>
        <translation>Patch|*.bps;*.ips;*.ups</translation>
    </message>
    <message>
        <source>All files|*.*</source>
        <translation>Tutti i file|*.*</translation>
    </message>
    <message>
        <source>Patches|*.bps;*.ips;*.ups|All files|*.*</source>
        <translation>Patch|*.bps;*.ips;*.ups|Tutti i file|*.*</translation>
    </message>
    <message>
        <source>-patched</source>
        <translation>-patchato</translation>
    </message>
    <message>
        <source>The original file is %1 bytes; the patch was made from a file of %2 bytes.</source>
        <translation>Il file originale è di %1 byte; la patch è stata creata da un file di %2 byte.</translation>
    </message>
    <message>
        <source>The original file&apos;s CRC32 is %1; the patch was made from a file whose CRC32 is %2.</source>
        <translation>Il CRC32 del file originale è %1; la patch è stata creata da un file il cui CRC32 è %2.</translation>
    </message>
    <message>
        <source>This is not a BPS, IPS or UPS patch.</source>
        <translation>Questa non è una patch BPS, IPS o UPS.</translation>
    </message>
    <message>
        <source>The output would replace one of the input files. Choose another name.</source>
        <translation>L&apos;output sostituirebbe uno dei file di input. Scegliere un altro nome.</translation>
    </message>
    <message>
        <source>A file cannot be read.</source>
        <translation>Impossibile leggere un file.</translation>
    </message>
    <message>
        <source>The output cannot be written.</source>
        <translation>Impossibile scrivere l&apos;output.</translation>
    </message>
    <message>
        <source>IPS cannot hold a file larger than 16 MiB. Choose BPS or UPS.</source>
        <translation>IPS non può contenere un file più grande di 16 MiB. Scegliere BPS o UPS.</translation>
    </message>
    <message>
        <source>The patch is damaged (%1).</source>
        <translation>La patch è danneggiata (%1).</translation>
    </message>
    <message>
        <source>Fill in the three files first.</source>
        <translation>Indicare prima i tre file.</translation>
    </message>
    <message>
        <source>%1 patch written: %2 (%3 bytes).</source>
        <translation>Patch %1 scritta: %2 (%3 byte).</translation>
    </message>
    <message>
        <source>%1 patch applied: %2 written (%3 bytes, CRC32 %4).</source>
        <translation>Patch %1 applicata: %2 scritto (%3 byte, CRC32 %4).</translation>
    </message>
    <message>
        <source>The checksums did not match; the result may not work.</source>
        <translation>I checksum non corrispondevano; il risultato potrebbe non funzionare.</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Non è stato scritto nulla.</translation>
    </message>
</context>
<context>
    <name>varezor::patchwindow::RomInfoWindow</name>
    <message>
        <source>ROM info</source>
        <translation>Informazioni ROM</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation>Nessun file aperto.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>Impossibile leggere %1.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Platform: %1</source>
        <translation>Piattaforma: %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>sconosciuta</translation>
    </message>
    <message>
        <source>Mapping: %1</source>
        <translation>Mappatura: %1</translation>
    </message>
    <message>
        <source>Copier header: %1 bytes</source>
        <translation>Header del copiatore: %1 byte</translation>
    </message>
    <message>
        <source>Title: %1</source>
        <translation>Titolo: %1</translation>
    </message>
    <message>
        <source>%1: %2 (valid)</source>
        <translation>%1: %2 (valido)</translation>
    </message>
    <message>
        <source>%1: stored %2, should be %3 (wrong)</source>
        <translation>%1: memorizzato %2, dovrebbe essere %3 (errato)</translation>
    </message>
</context>
<context>
    <name>varezor::pointerswindow::PointersWindow</name>
    <message>
        <source>E&amp;xtract script...</source>
        <translation>E&amp;strai script...</translation>
    </message>
    <message>
        <source>Find pointers</source>
        <translation>Trova puntatori</translation>
    </message>
    <message>
        <source>&amp;Mapping:</source>
        <translation>&amp;Mappatura:</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Larghezza:</translation>
    </message>
    <message>
        <source>%1 bits</source>
        <translation>%1 bit</translation>
    </message>
    <message>
        <source>&amp;Byte order:</source>
        <translation>&amp;Ordine dei byte:</translation>
    </message>
    <message>
        <source>little-endian</source>
        <translation>little-endian</translation>
    </message>
    <message>
        <source>big-endian</source>
        <translation>big-endian</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Trova</translation>
    </message>
    <message>
        <source>&amp;Pointers (double-click shows one in a detail view):</source>
        <translation>&amp;Puntatori (il doppio clic ne mostra uno in una vista di dettaglio):</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Machine address</source>
        <translation>Indirizzo macchina</translation>
    </message>
    <message>
        <source>Pointer &amp;tables holding them:</source>
        <translation>&amp;Tabelle di puntatori che li contengono:</translation>
    </message>
    <message>
        <source>At</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Stride</source>
        <translation>Passo</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Voci</translation>
    </message>
    <message>
        <source>Strings explained</source>
        <translation>Stringhe spiegate</translation>
    </message>
    <message>
        <source>Target: offset %1 of %2</source>
        <translation>Destinazione: offset %1 di %2</translation>
    </message>
    <message>
        <source>%1 pointers, %2 tables</source>
        <translation>%1 puntatori, %2 tabelle</translation>
    </message>
    <message>
        <source>From the file&apos;s header: %1</source>
        <translation>Dall&apos;intestazione del file: %1</translation>
    </message>
    <message>
        <source>%1 cannot be opened</source>
        <translation>%1 non può essere aperto</translation>
    </message>
    <message>
        <source>only the first %1 are listed</source>
        <translation>sono elencati solo i primi %1</translation>
    </message>
    <message>
        <source>%1 could not be read to the end</source>
        <translation>%1 non è stato letto fino alla fine</translation>
    </message>
    <message>
        <source>tables are looked for in files up to 64 MiB</source>
        <translation>le tabelle si cercano nei file fino a 64 MiB</translation>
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
        <translation>fine</translation>
    </message>
    <message>
        <source>linked</source>
        <translation>collegata</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>cambio</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>modifica</translation>
    </message>
    <message>
        <source>add row</source>
        <translation>aggiunta riga</translation>
    </message>
    <message>
        <source>delete rows</source>
        <translation>eliminazione righe</translation>
    </message>
    <message>
        <source>Another row holds this key or this text.</source>
        <translation>Un&apos;altra riga ha questa chiave o questo testo.</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Chiave</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Numero</translation>
    </message>
    <message>
        <source>A key needs at least one byte: two hex digits.</source>
        <translation>Una chiave richiede almeno un byte: due cifre esadecimali.</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; holds a character that is not a hex digit (0-9, A-F).</source>
        <translation>La chiave «%1» contiene un carattere che non è una cifra esadecimale (0-9, A-F).</translation>
    </message>
    <message>
        <source>The key &quot;%1&quot; has an odd number of hex digits: each byte takes two.</source>
        <translation>La chiave «%1» ha un numero dispari di cifre esadecimali: ogni byte ne richiede due.</translation>
    </message>
    <message>
        <source>A text cannot hold a line break; an end text writes one as \n.</source>
        <translation>Un testo non può contenere un a capo; un testo di fine lo scrive come \n.</translation>
    </message>
    <message>
        <source>This entry needs a text.</source>
        <translation>Questa voce richiede un testo.</translation>
    </message>
</context>
<context>
    <name>varezor::tablewindow::TableWindow</name>
    <message>
        <source>Filter by key, text or kind</source>
        <translation>Filtra per chiave, testo o tipo</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabella</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Aggiungi riga</translation>
    </message>
    <message>
        <source>Delete rows</source>
        <translation>Elimina righe</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salva con nome...</translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n voce</numerusform>
            <numerusform>%n voci</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows in conflict</source>
        <translation>
            <numerusform>%n riga in conflitto</numerusform>
            <numerusform>%n righe in conflitto</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the table %1.</source>
        <translation>Impossibile leggere la tabella %1.</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <source>New table</source>
        <translation>Nuova tabella</translation>
    </message>
    <message>
        <source>Table - %1</source>
        <translation>Tabella - %1</translation>
    </message>
    <message>
        <source>The table %1 has unsaved edits. Save them?</source>
        <translation>La tabella %1 ha modifiche non salvate. Salvarle?</translation>
    </message>
    <message>
        <source>row %1: the key %2 is on row %3 already</source>
        <translation>riga %1: la chiave %2 è già nella riga %3</translation>
    </message>
    <message>
        <source>row %1: the entry is incomplete</source>
        <translation>riga %1: la voce è incompleta</translation>
    </message>
    <message>
        <source>The table is not saved: a table file holds one entry per key, and these rows cannot be written: %1. Change or delete them, then save again.</source>
        <translation>La tabella non è stata salvata: un file di tabella ha una voce per chiave, e queste righe non si possono scrivere: %1. Modificale o eliminale, poi salva di nuovo.</translation>
    </message>
    <message>
        <source>Cannot write the table to %1: it is the ROM file being searched.</source>
        <translation>Impossibile scrivere la tabella in %1: è il file ROM in cui si sta cercando.</translation>
    </message>
</context>
</TS>
