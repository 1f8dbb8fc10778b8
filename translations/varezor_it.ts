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
</TS>
