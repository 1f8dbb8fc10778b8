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
    <name>Form1</name>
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
        <source>%1 hits.</source>
        <translation>%1 risultati.</translation>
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
    <message>
        <source>%1 hits grouped in %2 encodings.</source>
        <translation>%1 risultati raggruppati in %2 codifiche.</translation>
    </message>
    <message>
        <source>%1 inconsistent hits left out.</source>
        <translation>%1 risultati incoerenti esclusi.</translation>
    </message>
    <message>
        <source>%1 hits of further encodings not grouped.</source>
        <translation>%1 risultati di altre codifiche non raggruppati.</translation>
    </message>
    <message>
        <source>%1 hits whose file cannot be read left out.</source>
        <translation>%1 risultati esclusi perché il loro file non si può leggere.</translation>
    </message>
</context>
<context>
    <name>varezor::pointerswindow::PointersWindow</name>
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
</context>
</TS>
